// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/practice/line_time_carry.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/practice/lyrics_lines.hpp"
#include "core/text/myers_matches.hpp"

namespace cantiva::practice {

namespace {

using Lines = std::vector<std::string_view>;
// Past this many inserted and deleted lines the middle is taken as one replaced run.
constexpr std::size_t kMaxEdits = 1024;

} // namespace

LineTimes carryLineTimes(std::string_view oldLyrics, std::string_view newLyrics, const LineTimes& oldTimes) {
    if (oldTimes.empty())
        return {};
    const Lines before = lyricsLines(oldLyrics);
    const Lines after = lyricsLines(newLyrics);
    const LineTimes times = timesForLines(oldTimes, before.size());
    LineTimes out(after.size());

    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) {
        out[head] = times[head];
        ++head;
    }
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        out[after.size() - 1 - tail] = times[before.size() - 1 - tail];
        ++tail;
    }

    const std::size_t oldCount = before.size() - head - tail;
    const std::size_t newCount = after.size() - head - tail;
    std::vector<text::Match> matches =
        text::myersMatches(
            oldCount, newCount,
            [&](std::size_t i, std::size_t j) { return before[head + i] == after[head + j]; }, kMaxEdits)
            .value_or(std::vector<text::Match>{});
    matches.emplace_back(oldCount, newCount); // closes the last run
    std::size_t oldAt = 0, newAt = 0;
    for (const auto& [oldLine, newLine] : matches) {
        // old [oldAt, oldLine) replaced by new [newAt, newLine): paired one to one in order
        const std::size_t paired = std::min(oldLine - oldAt, newLine - newAt);
        for (std::size_t i = 0; i < paired; ++i)
            out[head + newAt + i] = times[head + oldAt + i];
        if (oldLine < oldCount)
            out[head + newLine] = times[head + oldLine];
        oldAt = oldLine + 1;
        newAt = newLine + 1;
    }
    return out;
}

} // namespace cantiva::practice
