// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The lines of lyrics, as line times count them: the text split at LF (an empty text is one
// empty line, a trailing LF makes an empty last line).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/library/song_practice.hpp"

namespace cantiva::practice {

std::vector<std::string_view> lyricsLines(std::string_view lyrics);
std::size_t lyricsLineCount(std::string_view lyrics);

// `times` for `count` lines: a missing entry is a line without a time, an extra one goes.
LineTimes timesForLines(LineTimes times, std::size_t count);

} // namespace cantiva::practice
