// UTF-8 <-> Unicode code points. Lyrics positions are code points, never bytes or UTF-16 units.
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

} // namespace cantiva::text
