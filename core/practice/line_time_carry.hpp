// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Line times through an edit of the lyrics, carried by a diff of the old and new lines: an
// unchanged line keeps its time, so does a changed line in the place of an old one (a typo
// fixed), an inserted line has none and a deleted line takes its time with it. Where a run of
// old lines is replaced by a run of new ones, the first new lines take the old lines' times in
// order, one to one.
#pragma once

#include <string_view>

#include "core/library/song_practice.hpp"

namespace cantiva::practice {

// The times of `newLyrics`' lines (one per line), or none when `oldTimes` is empty. A keystroke
// costs the lines around it: the common first and last lines are passed over before the diff.
LineTimes carryLineTimes(std::string_view oldLyrics, std::string_view newLyrics, const LineTimes& oldTimes);

} // namespace cantiva::practice
