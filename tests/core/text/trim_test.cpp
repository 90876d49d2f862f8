// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/text/trim.hpp"
#include "core/text/utf8.hpp"

using namespace cantiva::text;

TEST(Trim, RemovesTheBlankSetFromBothEndsOnly) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"  a b  ", "a b"},
        {"\t\n\v\f\r a \r\n", "a"},
        {"\u3000歌名\u3000", "歌名"},
        {"\u00a0\u1680\u2000\u200a\u2028\u2029\u202f\u205f\ufeffx\ufeff", "x"},
        {"\u0085x\u0085", "\u0085x\u0085"}, // U+0085 is not blank here
        {"\u200bx", "\u200bx"},             // nor is the zero-width space
        {" \u3000 ", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trim(c.in), c.out) << c.in;
        EXPECT_EQ(isBlank(c.in), std::string(c.out).empty()) << c.in;
    }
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
    EXPECT_EQ(decode(text), (std::u32string{U'a', 0xD83D, 0xDE00, 0xD7FF, 0xD83D}));
    EXPECT_EQ(encode(decode(text)), text);
    EXPECT_EQ(trim(" " + high + " "), high);
    EXPECT_EQ(surrogateAt(text, 1), 0xD83Du);
    EXPECT_EQ(surrogateAt(text, 7), 0u);
    EXPECT_EQ(surrogateAt(high.substr(0, 2), 0), 0u); // cut short
    EXPECT_EQ(displayText(text), "a\uFFFD\uFFFD\xED\x9F\xBF\uFFFD");
    EXPECT_EQ(displayText("歌"), "歌");
}
