// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/library/library_ops.hpp"

#include <utility>

namespace cantiva {

// Scans in list order, so when songs share an id the first one wins; the lookups below inherit
// that.
int songIndex(const LibraryState& state, const std::string& id) {
    for (std::size_t i = 0; i < state.songs.size(); ++i)
        if (state.songs[i].id == id)
            return static_cast<int>(i);
    return -1;
}

const Song* findSong(const LibraryState& state, const std::string& id) {
    const int i = songIndex(state, id);
    return i < 0 ? nullptr : &state.songs[static_cast<std::size_t>(i)];
}

// An unknown id gives 0, which is no valid index in an empty library; there activeSong's at()
// throws std::out_of_range.
std::size_t activeSongIndex(const LibraryState& state) {
    const int i = songIndex(state, state.activeSongId);
    return i < 0 ? 0 : static_cast<std::size_t>(i);
}

const Song& activeSong(const LibraryState& state) {
    return state.songs.at(activeSongIndex(state));
}

// The state comes in by value, and edit() copies a record that another list still shares, so a
// caller's own copy keeps the old song. The loop does not stop at a match: songs sharing the id
// are all transformed, and an absent id changes nothing.
LibraryState updateSong(LibraryState state, const std::string& id, const SongTransform& transform,
                        std::int64_t now) {
    for (std::size_t i = 0; i < state.songs.size(); ++i) {
        if (state.songs[i].id == id) {
            Song& song = state.songs.edit(i);
            song = transform(std::move(song));
            // Set after the transform, so a timestamp the transform wrote is overridden.
            song.updatedAt = now;
        }
    }
    return state;
}

LibraryState updateActiveSong(LibraryState state, const SongTransform& transform, std::int64_t now) {
    // A copy, because updateSong takes the id by reference while the state holding it is moved
    // away.
    const std::string id = state.activeSongId;
    return updateSong(std::move(state), id, transform, now);
}

bool correctActiveSongId(LibraryState& state) {
    // An empty library has no first song to fall back on, so its id stays as it is.
    if (state.songs.empty() || songIndex(state, state.activeSongId) >= 0)
        return false;
    state.activeSongId = state.songs.front().id;
    return true;
}

Song makeSong(const Clock& clock, std::string name, std::string lyrics) {
    const std::int64_t now = clock.nowMs(); // one reading for the id and both timestamps
    Song song;
    song.id = makeIdFrom(now, clock.random52());
    song.name = std::move(name);
    song.lyrics = std::move(lyrics);
    song.createdAt = song.updatedAt = now;
    return song;
}

Song makeSampleSong(const Clock& clock) {
    return makeSong(clock, "晨光里的小河",
                    "清晨的风吹过山岗 我轻轻唱起这歌\n小河流淌着昨天的梦 把心事说给月亮");
}

LibraryState sampleDocument(const Song& sample) {
    return LibraryState{{sample}, sample.id};
}

} // namespace cantiva
