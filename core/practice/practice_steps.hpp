// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The speed and key controls' steps and the texts beside them.
#pragma once

#include <cstdint>
#include <string>

namespace cantiva::practice {

// The nearest speed on the grid 50, 55, …, 150 (halves round up).
int snappedSpeedPercent(std::int64_t percent);
// `steps` steps of 5 from `percent` (snapped first), held within 50..150.
int steppedSpeedPercent(int percent, int steps);
// `steps` semitones from `semitones`, held within -6..+6.
int steppedSemitones(int semitones, int steps);

// "原调" at 0, else the signed count with ASCII signs: "+2", "-2".
std::string keyLabel(int semitones);
// "mm:ss" of whole seconds (cut down); minutes go past 59 ("75:02"); a negative time is 00:00.
std::string clockText(std::int64_t ms);
// "01:23 / 03:45"
std::string positionText(std::int64_t positionMs, std::int64_t durationMs);

} // namespace cantiva::practice
