// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/practice/practice_ops.hpp"

#include <algorithm>
#include <utility>

#include "core/library/library_ops.hpp"
#include "core/practice/lyrics_lines.hpp"

namespace cantiva::practice {

std::optional<LibraryState> setLineTimes(LibraryState state, const std::string& songId, LineTimes times,
                                         std::int64_t now) {
    const int index = songIndex(state, songId);
    if (index < 0)
        return std::nullopt;
    const Song& song = state.songs[static_cast<std::size_t>(index)];
    times = timesForLines(std::move(times), lyricsLineCount(song.lyrics));
    if (std::none_of(times.begin(), times.end(), [](const auto& t) { return t.has_value(); }))
        times.clear();
    if (times == song.lineTimes)
        return std::nullopt;
    return updateSong(
        std::move(state), songId,
        [&](Song changed) {
            changed.lineTimes = std::move(times);
            return changed;
        },
        now);
}

} // namespace cantiva::practice
