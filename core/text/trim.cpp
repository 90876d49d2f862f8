// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/text/trim.hpp"

#include <algorithm>

#include "core/text/utf8.hpp"

namespace cantiva::text {

bool isTrimmedBlank(char32_t cp) {
    // U+0085 is deliberately not in the set.
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000 || cp == 0xFEFF;
}

std::string trim(std::string_view utf8) {
    const std::u32string cps = decode(utf8);
    std::size_t b = 0, e = cps.size();
    while (b < e && isTrimmedBlank(cps[b]))
        ++b;
    while (e > b && isTrimmedBlank(cps[e - 1]))
        --e;
    if (b == 0 && e == cps.size())
        return std::string(utf8);
    // Re-slice the original bytes so malformed sequences inside the text survive unchanged.
    std::size_t byteBegin = 0, byteEnd = utf8.size();
    std::size_t idx = 0;
    for (std::size_t i = 0; i < utf8.size(); ++idx) {
        if (idx == b)
            byteBegin = i;
        if (idx == e) {
            byteEnd = i;
            break;
        }
        // decode() took a malformed byte as one unit; step the same way.
        i += std::max<std::size_t>(1, validSequenceAt(utf8, i));
    }
    if (b == e)
        return {};
    return std::string(utf8.substr(byteBegin, byteEnd - byteBegin));
}

bool isBlank(std::string_view utf8) {
    for (char32_t cp : decode(utf8))
        if (!isTrimmedBlank(cp))
            return false;
    return true;
}

} // namespace cantiva::text
