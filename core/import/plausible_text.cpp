// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/import/plausible_text.hpp"

#include "core/text/control_characters.hpp"
#include "core/text/utf8.hpp"

namespace cantiva::import {

namespace {

bool isPlausibleCodePoint(char32_t cp) {
    if (text::isControlCharacter(cp))
        return cp == U'\t' || cp == U'\n' || cp == U'\r';
    if (cp >= 0xE000 && cp <= 0xF8FF)
        return false; // private use
    if ((cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE)
        return false; // noncharacters
    if (cp >= 0x40000 && cp <= 0xDFFFF)
        return false;  // planes 4 to 13: unassigned
    if (cp >= 0xE0000) // plane 14: tags and variation selectors; planes 15 and 16: private use
        return cp == 0xE0001 || (cp >= 0xE0020 && cp <= 0xE007F) || (cp >= 0xE0100 && cp <= 0xE01EF);
    return true;
}

} // namespace

bool isPlausibleText(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = text::validSequenceAt(utf8, i);
        if (n == 0 || !isPlausibleCodePoint(text::decodeWtf8At(utf8, i).cp))
            return false;
        i += n;
    }
    return true;
}

} // namespace cantiva::import
