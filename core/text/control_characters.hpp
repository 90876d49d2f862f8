// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Controls and line breaks: what a one-line name drops or joins, what a terminal must not get raw.
#pragma once

namespace cantiva::text {

// C0, DEL and C1 (Unicode's Cc): a terminal acts on them rather than showing them.
constexpr bool isControlCharacter(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

// Every character that ends a line: LF, VT, FF, CR, NEL, and the line and paragraph separators.
constexpr bool isLineBreak(char32_t cp) {
    return (cp >= 0x0A && cp <= 0x0D) || cp == 0x85 || cp == 0x2028 || cp == 0x2029;
}

} // namespace cantiva::text
