// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which lyrics line the recording is at: the line whose time is the latest at or before the
// position (lines without a time are passed over; none before the first time). Of lines with the
// same time the first is taken, so an original stays lit over the translation timed with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/library/song_practice.hpp"

namespace cantiva::practice {

// The timed lines sorted once, so that every frame asks a binary search.
class TimedLines {
public:
    TimedLines() = default;
    explicit TimedLines(const LineTimes& times);

    std::optional<std::size_t> currentLine(std::int64_t positionMs) const;
    bool empty() const { return byTime_.empty(); }

private:
    std::vector<std::pair<std::int64_t, std::size_t>> byTime_; // (time, line), in that order
};

std::optional<std::size_t> currentLine(const LineTimes& times, std::int64_t positionMs);

} // namespace cantiva::practice
