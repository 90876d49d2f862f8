// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Timed lyrics (.lrc) to plain lyrics: the ID tags go ([ti:] gives the title), each time tag of
// a line gives the line once, the lines are put in time order (stable, so a translation stays
// after its original), and word-timing tags inside lines go.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cantiva::import {

struct LrcLyrics {
    std::string title; // of [ti:], trimmed; empty when there is none
    std::string lyrics;
};

// nullopt when no line starts with a time tag: the text is plain text then. `text` has LF breaks.
std::optional<LrcLyrics> parseLrc(std::string_view text);

} // namespace cantiva::import
