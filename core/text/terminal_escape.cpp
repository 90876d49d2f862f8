// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/text/terminal_escape.hpp"

#include "core/text/control_characters.hpp"
#include "core/text/hex_digit.hpp"
#include "core/text/utf8.hpp"

namespace cantiva::text {

std::string terminalEscaped(std::string_view wtf8) {
    std::string out;
    out.reserve(wtf8.size());
    for (std::size_t i = 0; i < wtf8.size();) {
        const DecodedPoint p = decodeWtf8At(wtf8, i);
        const bool surrogate = p.cp >= 0xD800 && p.cp <= 0xDFFF;
        if (isControlCharacter(p.cp) || p.cp == 0x2028 || p.cp == 0x2029 || surrogate) {
            appendUnicodeEscape(out, p.cp);
        } else if (p.cp == 0xFFFD) {
            out += "\xEF\xBF\xBD"; // per malformed sequence; the raw bytes could be C1 to a terminal
        } else {
            out.append(wtf8.substr(i, p.length));
        }
        i += p.length;
    }
    return out;
}

} // namespace cantiva::text
