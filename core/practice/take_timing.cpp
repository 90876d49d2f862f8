// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/practice/take_timing.hpp"

#include <algorithm>
#include <cmath>

namespace cantiva::practice {

std::optional<std::int64_t> heardAtNs(const std::vector<HeardSample>& samples, std::int64_t fromMs,
                                      int speedPercent) {
    std::vector<std::int64_t> says;
    for (const HeardSample& s : samples) {
        // A reading at the start itself says only "not yet moved".
        if (s.positionMs <= fromMs)
            continue;
        const double trackMs = static_cast<double>(s.positionMs - fromMs);
        says.push_back(s.steadyNs -
                       static_cast<std::int64_t>(std::llround(trackMs * 1e6 * 100.0 / speedPercent)));
    }
    if (says.empty())
        return std::nullopt;
    const auto middle = says.begin() + static_cast<std::ptrdiff_t>(says.size() / 2);
    std::nth_element(says.begin(), middle, says.end());
    return *middle;
}

std::int64_t takeStartMs(std::int64_t firstFrameNs, std::int64_t heardFromNs, std::int64_t fromMs,
                         int speedPercent, std::int64_t latencyMs) {
    const double sinceNs = static_cast<double>(firstFrameNs - heardFromNs);
    return fromMs + std::llround(sinceNs / 1e6 * speedPercent / 100.0) - latencyMs;
}

} // namespace cantiva::practice
