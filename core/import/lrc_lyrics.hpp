// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Timed lyrics (.lrc) to plain lyrics: the ID tags go ([ti:] gives the title), each time tag of
// a line gives the line once, at that time, the lines are put in time order (stable, so a
// translation stays after its original), and word-timing tags inside lines go. [offset:±N] moves
// every time: a positive offset shows the lines sooner (time = tag − offset, never below 0).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/library/song_practice.hpp"

namespace cantiva::import {

struct LrcLyrics {
    std::string title; // of [ti:], trimmed; empty when there is none
    std::string lyrics;
    LineTimes lineTimes = {}; // one per line of `lyrics`; null for a line without a time tag
};

// nullopt when no line starts with a time tag: the text is plain text then. `text` has LF breaks.
std::optional<LrcLyrics> parseLrc(std::string_view text);

} // namespace cantiva::import
