// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cmath>
#include <gtest/gtest.h>

#include "core/editor/char_keys.hpp"

using namespace cantiva;
using Strings = std::vector<std::string>;

TEST(CharKeys, LinesSplitAtLfOnlyAndKeepEmptyPieces) {
    // Empty lyrics still have one line, and n line feeds make n + 1 lines.
    EXPECT_EQ(lyricsLines(""), Strings{""});
    EXPECT_EQ(lyricsLines("a\n\nb"), (Strings{"a", "", "b"}));
    EXPECT_EQ(lyricsLines("a\n"), (Strings{"a", ""}));
    // The CR stays as the last character of its line and so takes up a key of its own, 0-2 here.
    EXPECT_EQ(lyricsLines("ab\r\ncd"), (Strings{"ab\r", "cd"}));
    EXPECT_EQ(lineChars("a😀b"), (Strings{"a", "😀", "b"}));
    EXPECT_EQ(lineChars("ab\r"), (Strings{"a", "b", "\r"}));
}

TEST(CharKeys, LookupFindsCodePointsAndReturnsEmptyOutsideTheLines) {
    const auto emoji = lyricsLines("a😀b");
    const auto crlf = lyricsLines("ab\r\ncd");
    const auto three = lyricsLines("a\n\nb");
    // Keys with no number, a fraction, a missing piece or an index past the end find nothing; a
    // third piece, as in 0-0-7, is ignored.
    const struct {
        const char* key;
        const Strings& lines;
        const char* expected;
    } cases[] = {
        {"0-1", emoji, "😀"}, {"0-2", emoji, "b"},  {"0-2", crlf, "\r"}, {"1-1", crlf, "d"},
        {"2-0", three, "b"}, {"1-0", three, ""},   {"5-0", crlf, ""},   {"0-99", emoji, ""},
        {"x-0", emoji, ""},  {"0-1.5", emoji, ""}, {"0", emoji, ""},    {"0-0-7", emoji, "a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(charAtKey(c.key, c.lines), c.expected) << c.key;
    // The characters come in the order of the keys given, not in text order.
    EXPECT_EQ(charsAtKeys({"0-2", "0-0"}, emoji), "ba");
}

TEST(CharKeys, MakeAndParse) {
    EXPECT_EQ(makeCharKey(0, 0), "0-0");
    EXPECT_EQ(makeCharKey(2, 10), "2-10");
    const auto p = parseCharKey("1.5-7-9");
    EXPECT_EQ(p.line, 1.5);
    EXPECT_EQ(p.ch, 7);
    EXPECT_TRUE(std::isnan(parseCharKey("a-1").line));
    EXPECT_TRUE(std::isnan(parseCharKey("3").ch));
    EXPECT_TRUE(std::isnan(parseCharKey("-1").line)); // an empty piece is no number
}

TEST(CharKeys, SortIsNumericAndStable) {
    // Compared as text, 0-10 would come before 0-2.
    EXPECT_EQ(sortCharKeys({"0-10", "1-0", "0-9", "0-2"}),
              (std::vector<CharKey>{"0-2", "0-9", "0-10", "1-0"}));
    EXPECT_EQ(sortCharKeys({"10-0", "9-3"}), (std::vector<CharKey>{"9-3", "10-0"}));
    // Equal keys keep their order; keys that are no numbers go last.
    EXPECT_EQ(sortCharKeys({"bad", "0-01", "0-1", "x-0", "0-0"}),
              (std::vector<CharKey>{"0-0", "0-01", "0-1", "x-0", "bad"}));
}

// With n sorted keys the median is at index (n - 1) / 2: the four keys of the last case sort to
// 0-2, 0-9, 0-10, 1-0, and index 1 gives 0-9. Without keys the result is an empty key.
TEST(CharKeys, MedianIsTheLowerMiddleOfTheSortedKeys) {
    const struct {
        std::vector<CharKey> keys;
        const char* median;
    } cases[] = {
        {{}, ""},
        {{"0-5"}, "0-5"},
        {{"0-2", "0-1"}, "0-1"},
        {{"0-3", "0-1", "0-2"}, "0-2"},
        {{"1-0", "0-10", "0-9", "0-2"}, "0-9"},
    };
    for (const auto& c : cases) {
        Annotation a;
        a.keys = c.keys;
        EXPECT_EQ(medianCharKey(a), c.median);
    }
}
