// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/practice/take_ops.hpp"

#include <algorithm>
#include <utility>

#include "core/library/library_ops.hpp"

namespace cantiva::practice {

namespace {

bool anySongHasTake(const LibraryState& state, const std::string& file) {
    for (const Song& song : state.songs) {
        if (std::any_of(song.takes.begin(), song.takes.end(),
                        [&](const SongTake& t) { return t.file == file; }))
            return true;
        if (std::any_of(song.unreadTakes.begin(), song.unreadTakes.end(),
                        [&](const UnreadTake& t) { return t.file == file; }))
            return true;
    }
    return false;
}

// The index of the song the take can be added to, or -1.
int songForNewTake(const LibraryState& state, const std::string& songId, const SongTake& take) {
    if (!isStorableTake(take) || anySongHasTake(state, take.file))
        return -1;
    return songIndex(state, songId);
}

} // namespace

std::optional<LibraryState> addTake(LibraryState state, const std::string& songId, SongTake take,
                                    std::int64_t now) {
    if (songForNewTake(state, songId, take) < 0)
        return std::nullopt;
    return updateSong(
        std::move(state), songId,
        [&](Song changed) {
            changed.takes.push_back(take); // a copy: every record of the id gets it
            return changed;
        },
        now);
}

std::optional<LibraryState> deleteTake(LibraryState state, const std::string& songId, const std::string& file,
                                       std::int64_t now) {
    const int index = songIndex(state, songId);
    if (index < 0)
        return std::nullopt;
    const auto& takes = state.songs[static_cast<std::size_t>(index)].takes;
    const auto it =
        std::find_if(takes.begin(), takes.end(), [&](const SongTake& t) { return t.file == file; });
    if (it == takes.end())
        return std::nullopt;
    const auto at = static_cast<std::size_t>(it - takes.begin());
    return updateSong(
        std::move(state), songId,
        [&](Song changed) {
            eraseTake(changed.takes, changed.unreadTakes, at);
            return changed;
        },
        now);
}

std::optional<LibraryState> withRecoveredTake(LibraryState state, const std::string& songId, SongTake take) {
    const int index = songForNewTake(state, songId, take);
    if (index < 0 || take.durationMs <= 0)
        return std::nullopt;
    state.songs.edit(static_cast<std::size_t>(index)).takes.push_back(std::move(take));
    return state;
}

} // namespace cantiva::practice
