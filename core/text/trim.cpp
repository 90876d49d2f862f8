// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/text/trim.hpp"

#include "core/text/utf8.hpp"

namespace cantiva::text {

bool isTrimmedBlank(char32_t cp) {
    // U+0085 is deliberately not in the set.
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000 || cp == 0xFEFF;
}

// Library texts may hold lone surrogates: they are characters here (never blank), and the bytes
// of the text are re-sliced, not re-encoded, so everything inside survives unchanged.
std::string trim(std::string_view utf8) {
    std::size_t begin = 0, end = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const DecodedPoint p = decodeWtf8At(utf8, i);
        if (!isTrimmedBlank(p.cp)) {
            if (end == 0)
                begin = i;
            end = i + p.length;
        }
        i += p.length;
    }
    return std::string(utf8.substr(begin, end - begin));
}

bool isBlank(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const DecodedPoint p = decodeWtf8At(utf8, i);
        if (!isTrimmedBlank(p.cp))
            return false;
        i += p.length;
    }
    return true;
}

} // namespace cantiva::text
