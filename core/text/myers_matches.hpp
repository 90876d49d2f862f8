// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The matched elements of a shortest edit script between two sequences (Myers' diff): what the
// line times and the readings follow through a lyrics edit.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace cantiva::text {

using Match = std::pair<std::size_t, std::size_t>; // an element of a and the equal one of b

// The matches of a[0, n) and b[0, m), both indices increasing, where same(i, j) tells a[i] from
// b[j]; nullopt when more than maxEdits insertions and deletions are needed (the trace grows with
// the square of the edits, and a text that different keeps little anyway).
template <typename Same>
std::optional<std::vector<Match>> myersMatches(std::size_t n, std::size_t m, Same same,
                                               std::size_t maxEdits) {
    const auto N = static_cast<std::ptrdiff_t>(n), M = static_cast<std::ptrdiff_t>(m);
    const std::ptrdiff_t limit = std::min<std::ptrdiff_t>(N + M, static_cast<std::ptrdiff_t>(maxEdits));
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
            while (x < N && y < M && same(static_cast<std::size_t>(x), static_cast<std::size_t>(y)))
                ++x, ++y;
            at(k) = x;
            if (x >= N && y >= M) {
                found = d;
                break;
            }
        }
    }
    if (found < 0)
        return std::nullopt;
    std::vector<Match> matches;
    std::ptrdiff_t x = N, y = M;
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

} // namespace cantiva::text
