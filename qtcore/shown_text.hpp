// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Library text as the screen shows it: a lone surrogate kept from a stored document is one
// U+FFFD, where Qt's UTF-8 decoder would make three of it (one per byte).
#pragma once

#include <QString>
#include <string_view>

#include "core/text/utf8.hpp"

namespace cantiva {

inline QString shownText(std::string_view utf8) {
    // Lone surrogates are rare: only text that has one pays for the copy.
    for (std::size_t i = 0; i + 2 < utf8.size(); ++i)
        if (static_cast<unsigned char>(utf8[i]) == 0xED && text::surrogateAt(utf8, i)) {
            const std::string shown = text::displayText(utf8);
            return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
        }
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace cantiva
