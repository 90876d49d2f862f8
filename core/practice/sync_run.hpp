// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Timing the lines by hand while the recording plays (打点): a stamp gives the current line the
// position and moves to the next line; back moves up a line (its time stays, the next stamp
// replaces it); a nudge moves one line's time. The run's times go to the song as one change at
// its end (setLineTimes in core/practice/practice_ops.hpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/library/song_practice.hpp"

namespace cantiva::practice {

inline constexpr std::int64_t kNudgeMs = 100;

class SyncRun {
public:
    // Over `lineCount` lines starting with the song's times (none, or one per line), at `startLine`.
    SyncRun(LineTimes times, std::size_t lineCount, std::size_t startLine);

    std::size_t line() const { return line_; } // the line the next stamp times; lineCount() when done
    std::size_t lineCount() const { return times_.size(); }
    bool finished() const { return line_ >= times_.size(); }
    const LineTimes& times() const { return times_; }

    void stamp(std::int64_t positionMs); // nothing once finished; a negative position is 0
    void back();                         // nothing at the first line
    // Moves a timed line's time by deltaMs (e.g. ±kNudgeMs), not below 0; nothing for a line
    // without a time or past the last.
    void nudge(std::size_t line, std::int64_t deltaMs);

    bool operator==(const SyncRun&) const = default;

private:
    LineTimes times_;
    std::size_t line_ = 0;
};

} // namespace cantiva::practice
