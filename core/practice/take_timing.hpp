// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where in the track a take begins. Two clocks meet here: the track's heard position, read now
// and then while it plays (the engine's position less what the device still holds), and the
// microphone's first sample, placed on the steady clock from the arrivals of its blocks. Both
// readings carry a bias of their own (the buffers the system does not report); one round trip
// measured once (a click played and recorded back, latency_calibration) takes it out.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace cantiva::practice {

struct HeardSample {
    std::int64_t steadyNs = 0;
    std::int64_t positionMs = 0;
};

// When (steady clock, ns) the track was heard at `fromMs`, from readings taken while it played on
// from there at `speedPercent`: the median of what each reading says, as single readings jitter
// by a device block. nullopt before a reading past `fromMs`.
std::optional<std::int64_t> heardAtNs(const std::vector<HeardSample>& samples, std::int64_t fromMs,
                                      int speedPercent);

// The track position the singer heard when the take's first sample was captured: the first
// sample's time mapped through the track's, less the round trip.
std::int64_t takeStartMs(std::int64_t firstFrameNs, std::int64_t heardFromNs, std::int64_t fromMs,
                         int speedPercent, std::int64_t latencyMs);

} // namespace cantiva::practice
