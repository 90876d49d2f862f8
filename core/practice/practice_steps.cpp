// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/practice/practice_steps.hpp"

#include <algorithm>

#include "core/library/song_practice.hpp"

namespace cantiva::practice {

int snappedSpeedPercent(std::int64_t percent) {
    const std::int64_t held = std::clamp<std::int64_t>(percent, kMinSpeedPercent, kMaxSpeedPercent);
    return static_cast<int>((held + kSpeedPercentStep / 2) / kSpeedPercentStep * kSpeedPercentStep);
}

int steppedSpeedPercent(int percent, int steps) {
    return snappedSpeedPercent(static_cast<std::int64_t>(snappedSpeedPercent(percent)) +
                               static_cast<std::int64_t>(steps) * kSpeedPercentStep);
}

int steppedSemitones(int semitones, int steps) {
    return static_cast<int>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(semitones) + steps, kMinSemitones, kMaxSemitones));
}

std::string keyLabel(int semitones) {
    if (semitones == 0)
        return "原调";
    return (semitones > 0 ? "+" : "") + std::to_string(semitones);
}

std::string clockText(std::int64_t ms) {
    const std::int64_t seconds = std::max<std::int64_t>(0, ms) / 1000;
    const std::int64_t minutes = seconds / 60;
    const std::int64_t rest = seconds % 60;
    return (minutes < 10 ? "0" : "") + std::to_string(minutes) + (rest < 10 ? ":0" : ":") +
           std::to_string(rest);
}

std::string positionText(std::int64_t positionMs, std::int64_t durationMs) {
    return clockText(positionMs) + " / " + clockText(durationMs);
}

} // namespace cantiva::practice
