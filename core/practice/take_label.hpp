// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the takes panel names a song's takes, and the order it lists them in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/library/song_takes.hpp"

namespace cantiva::practice {

// "第 3 次 · 12月17日 21:40 · 1:32": the take's number (1 for the oldest), the local date and time
// it was recorded (recordedAt shifted by the zone's offset from UTC), and its length
// (takeLengthText).
std::string takeLabel(int number, std::int64_t recordedAtMs, std::int64_t durationMs, int utcOffsetMinutes);

// Whole seconds (cut down) as "m:ss", from an hour "h:mm:ss": "0:05", "1:32", "1:02:03"; a
// negative length is "0:00".
std::string takeLengthText(std::int64_t durationMs);

struct NumberedTake {
    int number;        // 1-based in recording order: the oldest is 1
    std::size_t index; // into the song's takes

    bool operator==(const NumberedTake&) const = default;
};

// The takes newest first, numbered oldest first. Recording order is recordedAt's; takes recorded
// at the same ms keep the order they were added in.
std::vector<NumberedTake> takesNewestFirst(const std::vector<SongTake>& takes);

} // namespace cantiva::practice
