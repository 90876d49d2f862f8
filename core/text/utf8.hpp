// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// UTF-8 <-> Unicode code points. Lyrics positions are code points, never bytes or UTF-16 units.
// Texts read from a library document may hold lone UTF-16 surrogates (a page's strings can): they
// are kept in their 3-byte form ED A0..BF xx (WTF-8) and count as one code point each.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cantiva::text {

// Splits UTF-8 text into one string per code point. Malformed bytes become one element each,
// so no input byte is ever lost.
std::vector<std::string> splitCodePoints(std::string_view utf8);

// Decodes UTF-8 into code points; malformed bytes decode as U+FFFD.
std::u32string decode(std::string_view utf8);
std::string encode(char32_t cp);
std::string encode(std::u32string_view cps);

// Length of the UTF-8 sequence starting with lead byte b (1 for malformed bytes).
std::size_t sequenceLength(unsigned char b);

// Length of the well-formed sequence at utf8[i], or 0 where the bytes there are malformed.
std::size_t validSequenceAt(std::string_view utf8, std::size_t i);

// The lone surrogate (U+D800..U+DFFF) whose 3-byte form starts at utf8[i], or 0 when none does.
char32_t surrogateAt(std::string_view utf8, std::size_t i);

// The text for showing: each lone surrogate becomes one U+FFFD, as a page shows it (a UTF-8
// decoder such as Qt's would make three of it).
std::string displayText(std::string_view utf8);

} // namespace cantiva::text
