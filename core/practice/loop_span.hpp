// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The passage a loop over selected lyrics lines plays: from the time of the first selected line
// that has one to the time of the next timed line after the last selected one (the first after
// it with a later time), or to the end of the recording.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/library/song_practice.hpp"

namespace cantiva::practice {

struct LoopSpan {
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    bool operator==(const LoopSpan&) const = default;
};

// nullopt when no selected line has a time or the span would be empty; the end is at most
// durationMs.
std::optional<LoopSpan> loopSpanOfLines(const std::vector<std::size_t>& selectedLines, const LineTimes& times,
                                        std::int64_t durationMs);

} // namespace cantiva::practice
