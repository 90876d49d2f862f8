// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/practice/lyrics_lines.hpp"

#include "core/text/lines.hpp"

namespace cantiva::practice {

std::vector<std::string_view> lyricsLines(std::string_view lyrics) {
    return text::splitLines(lyrics);
}

std::size_t lyricsLineCount(std::string_view lyrics) {
    return text::lineCount(lyrics);
}

LineTimes timesForLines(LineTimes times, std::size_t count) {
    times.resize(count);
    return times;
}

} // namespace cantiva::practice
