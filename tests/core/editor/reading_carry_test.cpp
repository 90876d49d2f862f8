// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/editor/char_keys.hpp"
#include "core/editor/reading_carry.hpp"
#include "core/editor/reading_marks.hpp"

namespace cantiva {
namespace {

// Every character of the lyrics with a reading of its own text ("c0-1" on key 0-1), and a plain
// mark that is never carried.
std::vector<Annotation> readEverything(std::string_view lyrics) {
    std::vector<Annotation> out;
    const auto lines = lyricsLines(lyrics);
    for (std::size_t l = 0; l < lines.size(); ++l)
        for (std::size_t c = 0; c < lineChars(lines[l]).size(); ++c)
            out.push_back(makeReadingMark("r" + makeCharKey(l, c), makeCharKey(l, c), lineChars(lines[l])[c],
                                          c % 2 ? ReadingKind::Jyutping : ReadingKind::Pinyin));
    out.push_back(Annotation{"m", "mark", "换气", {"0-0"}, {}});
    return out;
}

// The characters that kept a reading, by their new key: the reading's text is the character it
// was made for, so each must sit on that same character.
std::map<std::string, std::string> carried(std::string_view before, std::string_view after) {
    std::map<std::string, std::string> out;
    const auto lines = lyricsLines(after);
    for (const auto& a : carryReadings(before, after, readEverything(before))) {
        EXPECT_EQ(a.keys.size(), 1u);
        EXPECT_EQ(charAtKey(a.keys.front(), lines), a.text) << a.keys.front();
        EXPECT_TRUE(readingKindOf(a).has_value());
        out[a.keys.front()] = a.text;
    }
    return out;
}

TEST(ReadingCarry, UnchangedCharactersKeepTheirReadings) {
    struct Case {
        const char* before;
        const char* after;
        std::map<std::string, std::string> kept;
    };
    const Case cases[] = {
        {"银行", "银行", {{"0-0", "银"}, {"0-1", "行"}}},
        {"银行", "这银行", {{"0-1", "银"}, {"0-2", "行"}}},
        {"银行", "银x行", {{"0-0", "银"}, {"0-2", "行"}}},
        {"银行", "银", {{"0-0", "银"}}},
        {"银行", "金行", {{"0-1", "行"}}},
        // a line break moves the rest to the next line
        {"长江水", "长江\n水", {{"0-0", "长"}, {"0-1", "江"}, {"1-0", "水"}}},
        {"ab\ncd", "abcd", {{"0-0", "a"}, {"0-1", "b"}, {"0-2", "c"}, {"0-3", "d"}}},
        {"ab\ncd", "cd\nab", {{"0-0", "c"}, {"0-1", "d"}}},
        {"", "ab", {}},
        {"ab", "", {}},
        // a character of several code points' worth (an emoji) is one character
        {"🎵a", "x🎵a", {{"0-1", "🎵"}, {"0-2", "a"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        EXPECT_EQ(carried(c.before, c.after), c.kept);
    }
}

TEST(ReadingCarry, KeysThatNameNoCharacterAreDropped) {
    const std::vector<Annotation> readings = {
        makeReadingMark("a", "0-5", "x", ReadingKind::Pinyin),
        makeReadingMark("b", "3-0", "x", ReadingKind::Pinyin),
        makeReadingMark("c", "0-1.5", "x", ReadingKind::Pinyin),
        makeReadingMark("e", "0-1e300", "x", ReadingKind::Pinyin),
        makeReadingMark("f", "x-y", "x", ReadingKind::Pinyin),
        makeReadingMark("d", "0-1", "b", ReadingKind::Pinyin),
    };
    const auto out = carryReadings("ab", "ab", readings);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out.front().id, "d");
    EXPECT_EQ(out.front().stored.members, readings.back().stored.members); // "reading" kept as stored
}

// A song of 5,000 characters edited at both ends and in the middle: the common ends are trimmed
// and only what lies between them is diffed.
TEST(ReadingCarry, LongLyricsEditedInPlaces) {
    std::string before;
    for (int i = 0; i < 250; ++i)
        before += "银行门口的长江水流过了二十年\n"; // 14 characters and a break
    std::string after = "新的" + before;
    after.insert(after.find('\n', after.size() / 2) + 1, "插入");
    after += "结尾";
    const auto out = carryReadings(before, after, readEverything(before));
    EXPECT_EQ(out.size(), 250u * 14u); // every old character is still there
    const auto lines = lyricsLines(after);
    for (const auto& a : out)
        ASSERT_EQ(charAtKey(a.keys.front(), lines), a.text) << a.keys.front();

    // Every line edited: too much for one diff, so each line is matched with its new self.
    std::string rewritten;
    for (int i = 0; i < 250; ++i)
        rewritten += "这是改写以后的长江水流过了二十年\n"; // the last 10 of each line stay
    const auto each = carryReadings(before, rewritten, readEverything(before));
    EXPECT_EQ(each.size(), 250u * 10u);
    const auto newLines = lyricsLines(rewritten);
    for (const auto& a : each)
        ASSERT_EQ(charAtKey(a.keys.front(), newLines), a.text) << a.keys.front();
}

} // namespace
} // namespace cantiva
