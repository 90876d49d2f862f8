// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/practice/loop_span.hpp"

#include <algorithm>

namespace cantiva::practice {

std::optional<LoopSpan> loopSpanOfLines(const std::vector<std::size_t>& selectedLines, const LineTimes& times,
                                        std::int64_t durationMs) {
    if (selectedLines.empty())
        return std::nullopt;
    std::vector<std::size_t> lines = selectedLines;
    std::sort(lines.begin(), lines.end());
    std::optional<std::int64_t> start;
    for (const std::size_t line : lines)
        if (line < times.size() && times[line]) {
            start = times[line];
            break;
        }
    if (!start || *start >= durationMs)
        return std::nullopt;
    std::int64_t end = durationMs;
    for (std::size_t line = lines.back() + 1; line < times.size(); ++line)
        if (times[line] && *times[line] > *start) {
            end = std::min(*times[line], durationMs);
            break;
        }
    return LoopSpan{*start, end};
}

} // namespace cantiva::practice
