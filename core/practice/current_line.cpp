// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/practice/current_line.hpp"

#include <algorithm>
#include <limits>

namespace cantiva::practice {

TimedLines::TimedLines(const LineTimes& times) {
    for (std::size_t line = 0; line < times.size(); ++line)
        if (times[line])
            byTime_.emplace_back(*times[line], line);
    std::sort(byTime_.begin(), byTime_.end());
}

std::optional<std::size_t> TimedLines::currentLine(std::int64_t positionMs) const {
    auto it = std::upper_bound(byTime_.begin(), byTime_.end(),
                               std::pair{positionMs, std::numeric_limits<std::size_t>::max()});
    if (it == byTime_.begin())
        return std::nullopt;
    const std::int64_t at = std::prev(it)->first;
    return std::lower_bound(byTime_.begin(), it, std::pair{at, std::size_t{0}})->second;
}

std::optional<std::size_t> currentLine(const LineTimes& times, std::int64_t positionMs) {
    return TimedLines(times).currentLine(positionMs);
}

} // namespace cantiva::practice
