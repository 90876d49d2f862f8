// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/practice/lyrics_lines.hpp"

#include <algorithm>

namespace cantiva::practice {

std::vector<std::string_view> lyricsLines(std::string_view lyrics) {
    std::vector<std::string_view> lines;
    lines.reserve(lyricsLineCount(lyrics));
    for (std::size_t start = 0;;) {
        const std::size_t end = lyrics.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(lyrics.substr(start));
            return lines;
        }
        lines.push_back(lyrics.substr(start, end - start));
        start = end + 1;
    }
}

std::size_t lyricsLineCount(std::string_view lyrics) {
    return static_cast<std::size_t>(std::count(lyrics.begin(), lyrics.end(), '\n')) + 1;
}

LineTimes timesForLines(LineTimes times, std::size_t count) {
    times.resize(count);
    return times;
}

} // namespace cantiva::practice
