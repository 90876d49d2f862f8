// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/practice/line_time_carry.hpp"
#include "core/practice/lyrics_lines.hpp"

using namespace cantiva;
using namespace cantiva::practice;

namespace {

const std::optional<std::int64_t> none;

} // namespace

TEST(LineTimeCarry, TimesFollowTheirLines) {
    const struct {
        const char* what;
        const char* before;
        LineTimes times;
        const char* after;
        LineTimes expected;
    } cases[] = {
        {"unchanged", "a\nb\nc", {1, 2, 3}, "a\nb\nc", {1, 2, 3}},
        {"a typo fixed", "a\nb\nc", {1, 2, 3}, "a\nB\nc", {1, 2, 3}},
        {"a line inserted", "a\nb\nc", {1, 2, 3}, "a\nx\nb\nc", {1, none, 2, 3}},
        {"a line inserted above its twin", "a\nb", {1, 2}, "a\na\nb", {1, none, 2}},
        {"a line deleted", "a\nb\nc", {1, 2, 3}, "a\nc", {1, 3}},
        {"a line split", "a\nbc\nd", {1, 2, 4}, "a\nb\nc\nd", {1, 2, none, 4}},
        {"two lines joined", "a\nb\nc\nd", {1, 2, 3, 4}, "a\nbc\nd", {1, 2, 4}},
        {"a break after the last line", "a\nb", {1, 2}, "a\nb\n", {1, 2, none}},
        {"a break before the first line", "a\nb", {1, 2}, "\na\nb", {none, 1, 2}},
        {"a line moved goes without its time", "a\nb\nc", {1, 2, 3}, "b\nc\na", {2, 3, none}},
        {"the right one of repeated lines deleted", "x\nr\ny\nr", {1, 2, 3, 4}, "x\nr\nr", {1, 2, 4}},
        {"two lines replaced by three", "a\nb\nc\nd", {1, 2, 3, 4}, "a\nP\nQ\nR\nd", {1, 2, 3, none, 4}},
        {"three lines replaced by one", "a\nb\nc\nd\ne", {1, 2, 3, 4, 5}, "a\nX\ne", {1, 2, 5}},
        {"edits at both ends", "a\nb\nc\nd\ne", {1, 2, 3, 4, 5}, "a\nB\nc\nd\nE", {1, 2, 3, 4, 5}},
        {"everything replaced", "a\nb", {1, 2}, "x\ny\nz", {1, 2, none}},
        {"everything deleted", "a\nb", {1, 2}, "", {1}},
        {"from nothing", "", {5}, "a\nb", {5, none}},
        {"untimed lines stay untimed", "a\nb", {none, 2}, "A\nb", {none, 2}},
        {"times shorter than the lines", "a\nb\nc", {1}, "a\nb\nc\nd", {1, none, none, none}},
        {"times longer than the lines", "a", {1, 2, 3}, "a\nb", {1, none}},
        {"no times: none", "a\nb", {}, "a\nx\nb", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(carryLineTimes(c.before, c.after, c.times), c.expected) << c.what;
}

// Against the shortest edit script's own promises on random texts of few distinct lines (many
// equal lines, where a diff goes wrong): every new line gets at most one old line's time, in the
// old order, and at least as many lines keep their time with their text as the longest common
// subsequence has.
TEST(LineTimeCarry, RandomEditsKeepOrderAndTheLongestCommonLines) {
    std::minstd_rand next(7);
    const auto text = [&](std::size_t count) {
        std::string t;
        for (std::size_t i = 0; i < count; ++i)
            t += std::string(i ? "\n" : "") + char('a' + next() % 3);
        return t;
    };
    for (int round = 0; round < 2000; ++round) {
        const std::string before = text(1 + next() % 9);
        const std::string after = text(1 + next() % 9);
        const auto a = lyricsLines(before);
        const auto b = lyricsLines(after);
        LineTimes times;
        for (std::size_t i = 0; i < a.size(); ++i)
            times.emplace_back(static_cast<std::int64_t>(i));
        const LineTimes out = carryLineTimes(before, after, times);
        ASSERT_EQ(out.size(), b.size());

        std::vector<std::vector<std::size_t>> lcs(a.size() + 1, std::vector<std::size_t>(b.size() + 1, 0));
        for (std::size_t i = a.size(); i-- > 0;)
            for (std::size_t j = b.size(); j-- > 0;)
                lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
        std::int64_t last = -1;
        std::size_t kept = 0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            if (!out[j])
                continue;
            ASSERT_GT(*out[j], last) << before << " -> " << after;
            last = *out[j];
            kept += a[static_cast<std::size_t>(*out[j])] == b[j];
        }
        EXPECT_GE(kept, lcs[0][0]) << before << " -> " << after;
    }
}

// A text too different for the diff's bound is one replaced run: times go to the first lines.
TEST(LineTimeCarry, AWhollyNewLongTextPairsLinesInOrder) {
    std::string before, after;
    LineTimes times;
    for (int i = 0; i < 3000; ++i) {
        before += (i ? "\n" : "") + std::to_string(i);
        times.emplace_back(i);
    }
    for (int i = 0; i < 2000; ++i)
        after += (i ? "\nx" : "x") + std::to_string(i);
    const LineTimes out = carryLineTimes(before, after, times);
    ASSERT_EQ(out.size(), 2000u);
    EXPECT_EQ(out.front(), 0);
    EXPECT_EQ(out.back(), 1999);
}
