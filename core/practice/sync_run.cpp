// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/practice/sync_run.hpp"

#include <algorithm>
#include <utility>

#include "core/practice/lyrics_lines.hpp"

namespace cantiva::practice {

SyncRun::SyncRun(LineTimes times, std::size_t lineCount, std::size_t startLine)
    : times_(timesForLines(std::move(times), lineCount)), line_(std::min(startLine, lineCount)) {}

void SyncRun::stamp(std::int64_t positionMs) {
    if (finished())
        return;
    times_[line_] = std::max<std::int64_t>(0, positionMs);
    ++line_;
}

void SyncRun::back() {
    if (line_ > 0)
        --line_;
}

void SyncRun::nudge(std::size_t line, std::int64_t deltaMs) {
    if (line >= times_.size() || !times_[line])
        return;
    times_[line] = std::max<std::int64_t>(0, *times_[line] + deltaMs);
}

} // namespace cantiva::practice
