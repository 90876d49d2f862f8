// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/practice/line_time_carry.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/practice/lyrics_lines.hpp"

namespace cantiva::practice {

namespace {

using Lines = std::vector<std::string_view>;
using Match = std::pair<std::size_t, std::size_t>; // an old line and the new line equal to it

// Past this many inserted and deleted lines the middle is taken as one replaced run: the diff's
// trace grows with the square of its edits, and a text that different keeps little of its lines.
constexpr std::ptrdiff_t kMaxEdits = 1024;

// The matched lines of a shortest edit script of a[0, n) to b[0, m) (Myers), in order; nullopt
// past kMaxEdits.
std::optional<std::vector<Match>> matchedLines(const std::string_view* a, std::ptrdiff_t n,
                                               const std::string_view* b, std::ptrdiff_t m) {
    const std::ptrdiff_t limit = std::min(n + m, kMaxEdits);
    // v[k] is the furthest x on diagonal k = x - y; trace[d] holds v over k in [-d-1, d+1] as it
    // stood before round d.
    std::vector<std::ptrdiff_t> v(static_cast<std::size_t>(2 * limit + 3), 0);
    const auto at = [&](std::ptrdiff_t k) -> std::ptrdiff_t& {
        return v[static_cast<std::size_t>(k + limit + 1)];
    };
    std::vector<std::vector<std::ptrdiff_t>> trace;
    std::ptrdiff_t found = -1;
    for (std::ptrdiff_t d = 0; d <= limit && found < 0; ++d) {
        trace.emplace_back(v.begin() + (limit - d), v.begin() + (limit + d + 3));
        for (std::ptrdiff_t k = -d; k <= d; k += 2) {
            std::ptrdiff_t x = k == -d || (k != d && at(k - 1) < at(k + 1)) ? at(k + 1) : at(k - 1) + 1;
            std::ptrdiff_t y = x - k;
            while (x < n && y < m && a[x] == b[y])
                ++x, ++y;
            at(k) = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
    }
    if (found < 0)
        return std::nullopt;
    std::vector<Match> matches;
    std::ptrdiff_t x = n, y = m;
    for (std::ptrdiff_t d = found; d >= 0; --d) {
        const std::vector<std::ptrdiff_t>& before = trace[static_cast<std::size_t>(d)];
        const auto was = [&](std::ptrdiff_t k) { return before[static_cast<std::size_t>(k + d + 1)]; };
        const std::ptrdiff_t k = x - y;
        const std::ptrdiff_t prevK = k == -d || (k != d && was(k - 1) < was(k + 1)) ? k + 1 : k - 1;
        const std::ptrdiff_t prevX = d == 0 ? 0 : was(prevK);
        const std::ptrdiff_t prevY = d == 0 ? 0 : prevX - prevK;
        while (x > prevX && y > prevY) {
            --x, --y;
            matches.emplace_back(static_cast<std::size_t>(x), static_cast<std::size_t>(y));
        }
        x = prevX;
        y = prevY;
    }
    std::reverse(matches.begin(), matches.end());
    return matches;
}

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
    std::vector<Match> matches = matchedLines(before.data() + head, static_cast<std::ptrdiff_t>(oldCount),
                                              after.data() + head, static_cast<std::ptrdiff_t>(newCount))
                                     .value_or(std::vector<Match>{});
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
