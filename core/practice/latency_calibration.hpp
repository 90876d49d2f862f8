// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "校准延迟": clicks are played as a track and recorded back through the microphone; the time
// between a click heard (by the track's clock, take_timing) and the same click captured (by the
// microphone's) is the round trip that every take's start is corrected by.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace cantiva::practice {

inline constexpr int kCalibrationClicks = 6;
inline constexpr std::int64_t kCalibrationFirstClickMs = 500;
inline constexpr std::int64_t kCalibrationClickEveryMs = 500;
inline constexpr std::int64_t kCalibrationTrackMs = 3600;
// What a singer may set by ear. A measure finds round trips shorter than the clicks' gap.
inline constexpr std::int64_t kMaxLatencyMs = 1000;

// The clicks' track, mono at `sampleRate`: kCalibrationClicks short bursts at the times above.
std::vector<float> calibrationClicks(int sampleRate);

// The round trip in ms: the median over the clicks found in `recorded` (mono at `sampleRate`,
// its first sample captured at `firstFrameNs`) of "captured less heard", where the track was
// heard from its start at `heardStartNs`. nullopt when fewer than half the clicks came back
// (the microphone hears no speaker), or the figure is out of 0..kMaxLatencyMs.
std::optional<std::int64_t> roundTripMs(const std::vector<float>& recorded, int sampleRate,
                                        std::int64_t firstFrameNs, std::int64_t heardStartNs);

} // namespace cantiva::practice
