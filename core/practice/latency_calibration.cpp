// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/practice/latency_calibration.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cantiva::practice {

namespace {
constexpr double kClickHz = 2000.0;
constexpr int kClickMs = 8;
// A click may seem to come back a little before it was heard: both clocks jitter.
constexpr std::int64_t kEarlyNs = 20'000'000;

std::int64_t clickAtMs(int k) {
    return kCalibrationFirstClickMs + k * kCalibrationClickEveryMs;
}
} // namespace

std::vector<float> calibrationClicks(int sampleRate) {
    std::vector<float> out(static_cast<std::size_t>(kCalibrationTrackMs * sampleRate / 1000), 0.0f);
    const int length = sampleRate * kClickMs / 1000;
    for (int k = 0; k < kCalibrationClicks; ++k) {
        const auto at = static_cast<std::size_t>(clickAtMs(k) * sampleRate / 1000);
        for (int i = 0; i < length && at + static_cast<std::size_t>(i) < out.size(); ++i)
            out[at + static_cast<std::size_t>(i)] =
                static_cast<float>(0.8 * std::sin(2.0 * std::numbers::pi * kClickHz * i / sampleRate));
    }
    return out;
}

std::optional<std::int64_t> roundTripMs(const std::vector<float>& recorded, int sampleRate,
                                        std::int64_t firstFrameNs, std::int64_t heardStartNs) {
    if (recorded.empty())
        return std::nullopt;
    std::vector<float> levels(recorded.size());
    std::transform(recorded.begin(), recorded.end(), levels.begin(), [](float s) { return std::abs(s); });
    const float peak = *std::max_element(levels.begin(), levels.end());
    // Clicks stand far above the room's noise; noise alone has no such peaks.
    const auto middle = levels.begin() + static_cast<std::ptrdiff_t>(levels.size() / 2);
    std::nth_element(levels.begin(), middle, levels.end());
    if (peak < 1e-3f || peak < 20.0f * *middle)
        return std::nullopt;
    // Onsets: the first sample above a third of the loudest, then deaf for most of a gap.
    const float threshold = peak / 3.0f;
    const auto deaf = static_cast<std::size_t>(kCalibrationClickEveryMs * sampleRate / 1000 * 3 / 4);
    std::vector<std::int64_t> onsetsNs;
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        if (std::abs(recorded[i]) < threshold)
            continue;
        onsetsNs.push_back(firstFrameNs + static_cast<std::int64_t>(i) * 1'000'000'000LL / sampleRate);
        i += deaf;
    }
    // Each onset is matched with the latest click heard before it: a round trip is shorter than
    // the gap between two clicks.
    std::vector<std::int64_t> trips;
    for (std::int64_t onset : onsetsNs) {
        for (int k = kCalibrationClicks - 1; k >= 0; --k) {
            const std::int64_t tripNs = onset - (heardStartNs + clickAtMs(k) * 1'000'000);
            if (tripNs >= -kEarlyNs) {
                if (tripNs < kCalibrationClickEveryMs * 1'000'000 - kEarlyNs)
                    trips.push_back(tripNs);
                break;
            }
        }
    }
    if (static_cast<int>(trips.size()) * 2 < kCalibrationClicks)
        return std::nullopt;
    std::sort(trips.begin(), trips.end());
    const std::int64_t ms = std::llround(static_cast<double>(trips[trips.size() / 2]) / 1e6);
    if (ms > kMaxLatencyMs)
        return std::nullopt;
    // A round trip the clocks' jitter puts a little before 0 is none.
    return std::max<std::int64_t>(ms, 0);
}

} // namespace cantiva::practice
