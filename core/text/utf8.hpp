// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// UTF-8 <-> Unicode code points. Lyrics positions are code points, never bytes or UTF-16 units.
// Well-formed means as Unicode defines it: no overlong forms, no surrogates, nothing past
// U+10FFFF. Malformed input decodes as U+FFFD, one for each maximal invalid subpart (the bytes
// that start a well-formed sequence but stop short of one, or else a single byte).
// Texts read from a library document may hold lone UTF-16 surrogates (a page's strings can): they
// are kept in their 3-byte form ED A0..BF xx (WTF-8) and count as one code point each wherever
// the library's texts are taken apart (the *Wtf8 functions and splitCodePoints).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cantiva::text {

// Splits WTF-8 text into one string per code point; a maximal invalid subpart is one element,
// so no input byte is ever lost.
std::vector<std::string> splitCodePoints(std::string_view utf8);

// Decodes UTF-8 into code points; a lone surrogate's 3-byte form is malformed here.
std::u32string decode(std::string_view utf8);
// Decodes WTF-8: as decode, but a lone surrogate's 3-byte form gives that surrogate.
std::u32string decodeWtf8(std::string_view utf8);

// The code point at utf8[i] as decodeWtf8 reads it, and the number of bytes it takes (at least 1).
struct DecodedPoint {
    char32_t cp;
    std::size_t length;
};
DecodedPoint decodeWtf8At(std::string_view utf8, std::size_t i);

// Encodes code points; a lone surrogate gets its 3-byte form, a value past U+10FFFF U+FFFD.
std::string encode(char32_t cp);
std::string encode(std::u32string_view cps);

// Length of the UTF-8 sequence that lead byte b starts (1 for a byte that cannot lead one).
std::size_t sequenceLength(unsigned char b);

// Length of the well-formed sequence at utf8[i], or 0 where the bytes there are malformed.
std::size_t validSequenceAt(std::string_view utf8, std::size_t i);

// The lone surrogate (U+D800..U+DFFF) whose 3-byte form starts at utf8[i], or 0 when none does.
char32_t surrogateAt(std::string_view utf8, std::size_t i);

// The text for showing: each lone surrogate becomes one U+FFFD, as a page shows it (a UTF-8
// decoder such as Qt's would make three of it).
std::string displayText(std::string_view utf8);

} // namespace cantiva::text
