// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdint>

#include "core/text/trim.hpp"
#include "core/text/utf8.hpp"

using namespace cantiva::text;

namespace {
constexpr char32_t R = U'\uFFFD';
} // namespace

// Malformed input gives one U+FFFD per maximal invalid subpart; WTF-8 differs only in taking a
// lone surrogate's 3-byte form as that surrogate. Each element of the split is one code point.
TEST(Utf8, DecodesWellFormedTextAndReplacesEverythingElse) {
    const struct {
        std::string bytes;
        std::u32string utf8;
        std::u32string wtf8;
    } cases[] = {
        {"a\xC3\xA9\xE6\xAD\x8C\xF0\x9F\x98\x80", U"a\u00E9\u6B4C\U0001F600", U"a\u00E9\u6B4C\U0001F600"},
        {"\x7F\xC2\x80\xDF\xBF", U"\u007F\u0080\u07FF", U"\u007F\u0080\u07FF"},
        {"\xEF\xBF\xBF\xF4\x8F\xBF\xBF", U"\uFFFF\U0010FFFF", U"\uFFFF\U0010FFFF"},
        {"\xED\x9F\xBF\xEE\x80\x80", U"\uD7FF\uE000", U"\uD7FF\uE000"}, // either side of the surrogates
        {"\xC0\xAF", {R, R}, {R, R}},                                   // overlong "/"
        {"\xC1\xBF", {R, R}, {R, R}},                                   // overlong U+007F
        {"\xE0\x80\xAF", {R, R, R}, {R, R, R}},                         // overlong, 3 bytes
        {"\xE0\x9F\xBF", {R, R, R}, {R, R, R}},                         // overlong U+07FF
        {"\xF0\x8F\xBF\xBF", {R, R, R, R}, {R, R, R, R}},               // overlong U+FFFF
        {"\xED\xA0\x80", {R, R, R}, {0xD800}},                          // a surrogate
        {"\xED\xBF\xBF", {R, R, R}, {0xDFFF}},
        {"\xED\xA0\xBD\xED\xB8\x80", {R, R, R, R, R, R}, {0xD83D, 0xDE00}}, // a pair stays two
        {"\xF4\x90\x80\x80", {R, R, R, R}, {R, R, R, R}},                   // past U+10FFFF
        {"\xF5\x80\x80\x80", {R, R, R, R}, {R, R, R, R}},
        {"\xF8\x88\x80\x80\x80", {R, R, R, R, R}, {R, R, R, R, R}}, // 5-byte form
        {"\x80\xBF\xFE\xFF", {R, R, R, R}, {R, R, R, R}},           // no lead byte
        {"\xE6\xAD", {R}, {R}},                                     // cut off at the end
        {"\xE6\xADx\xF0\x9F\x98", {R, U'x', R}, {R, U'x', R}},      // cut off before more
        {"\xED\xA0", {R, R}, {R}},                                  // a cut-off surrogate
        {"\xC3\xC3\xA9", {R, U'\u00E9'}, {R, U'\u00E9'}},           // a lead byte interrupted
        // The example of substitution in the Unicode standard (chapter 3, U+FFFD substitution).
        {"a\xF1\x80\x80\xE1\x80\xC2"
         "b\x80"
         "c\x80\xBF"
         "d",
         {U'a', R, R, R, U'b', R, U'c', R, R, U'd'},
         {U'a', R, R, R, U'b', R, U'c', R, R, U'd'}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decode(c.bytes), c.utf8) << testing::PrintToString(c.bytes);
        EXPECT_EQ(decodeWtf8(c.bytes), c.wtf8) << testing::PrintToString(c.bytes);
        const auto split = splitCodePoints(c.bytes);
        EXPECT_EQ(split.size(), c.wtf8.size()) << testing::PrintToString(c.bytes);
        std::string joined;
        for (const auto& piece : split) {
            EXPECT_EQ(decodeWtf8(piece).size(), 1u) << testing::PrintToString(piece);
            joined += piece;
        }
        EXPECT_EQ(joined, c.bytes); // no byte lost
        const bool wellFormed = c.utf8.find(R) == std::u32string::npos;
        std::size_t i = 0;
        while (i < c.bytes.size() && validSequenceAt(c.bytes, i) > 0)
            i += validSequenceAt(c.bytes, i);
        EXPECT_EQ(i == c.bytes.size(), wellFormed) << testing::PrintToString(c.bytes);
    }
}

TEST(Utf8, EncodesEveryCodePointAndNothingPastThem) {
    for (const char32_t cp :
         {U'\0', U'\u007F', U'\u0080', U'\u07FF', U'\u0800', U'\uFFFD', U'\U00010000', U'\U0010FFFF'})
        EXPECT_EQ(decode(encode(cp)), std::u32string(1, cp)) << std::uint32_t(cp);
    EXPECT_EQ(encode(char32_t(0xD800)), "\xED\xA0\x80"); // the 3-byte form the library keeps
    EXPECT_EQ(encode(char32_t(0x110000)), "\xEF\xBF\xBD");
}

TEST(Utf8, CodePoints) {
    EXPECT_EQ(splitCodePoints("a😀b"), (std::vector<std::string>{"a", "😀", "b"}));
    EXPECT_EQ(splitCodePoints("e\u0301"), (std::vector<std::string>{"e", "\u0301"}));
    EXPECT_EQ(splitCodePoints("a\xff"
                              "b"),
              (std::vector<std::string>{"a", "\xff", "b"}));
    EXPECT_EQ(encode(decode("x😀歌")), "x😀歌");
}

// A lone surrogate read from a library document is one character, kept through decoding and
// trimming, and shown as one U+FFFD.
TEST(Utf8, LoneSurrogatesAreOneCharacterEach) {
    const std::string high = "\xED\xA0\xBD", low = "\xED\xB8\x80";
    const std::string text = "a" + high + low + "\xED\x9F\xBF" + high; // U+D7FF is no surrogate
    EXPECT_EQ(splitCodePoints(text), (std::vector<std::string>{"a", high, low, "\xED\x9F\xBF", high}));
    EXPECT_EQ(decodeWtf8(text), (std::u32string{U'a', 0xD83D, 0xDE00, 0xD7FF, 0xD83D}));
    EXPECT_EQ(encode(decodeWtf8(text)), text);
    EXPECT_EQ(trim(" " + high + " "), high);
    EXPECT_EQ(surrogateAt(text, 1), 0xD83Du);
    EXPECT_EQ(surrogateAt(text, 7), 0u);
    EXPECT_EQ(surrogateAt(high.substr(0, 2), 0), 0u); // cut short
    EXPECT_EQ(displayText(text), "a\uFFFD\uFFFD\xED\x9F\xBF\uFFFD");
    EXPECT_EQ(displayText("歌"), "歌");
}
