// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/songs/song_ops.hpp"

#include <utility>

#include "core/library/library_ops.hpp"
#include "core/text/trim.hpp"

namespace cantiva::songs {

// Each operation works on its own copy of the library, taken by value, so an abandoned change
// leaves the state the caller kept as it was. Ids are looked up with songIndex, where a negative
// result means no such song, before anything is edited; toggleSongFlag has no such check and
// leaves the id to updateSong. Renames and flags hand updateSong a small edit and the time, while
// adding, deleting and moving change the list directly. Adding and deleting also set activeSongId
// to a song that is in the list.
std::optional<LibraryState> addSong(LibraryState state, const Clock& clock, std::string_view nameDraft,
                                    std::string lyrics) {
    std::string name = text::trim(nameDraft);
    if (name.empty())
        return std::nullopt;
    Song song = makeSong(clock, std::move(name), std::move(lyrics));
    state.activeSongId = song.id;
    state.songs.insert(0, std::move(song));
    return state;
}

std::optional<LibraryState> renameSong(LibraryState state, const std::string& id, std::string_view draft,
                                       std::int64_t now) {
    std::string name = text::trim(draft);
    if (name.empty() || songIndex(state, id) < 0)
        return std::nullopt;
    return updateSong(
        std::move(state), id,
        [&name](Song song) {
            song.name = name;
            return song;
        },
        now);
}

std::optional<LibraryState> renameActiveSong(LibraryState state, std::string_view draft, std::int64_t now) {
    if (state.songs.empty())
        return std::nullopt;
    // A copy of the id, because the state it comes from is moved away in the next call.
    const std::string id = activeSong(state).id;
    return renameSong(std::move(state), id, draft, now);
}

LibraryState toggleSongFlag(LibraryState state, const std::string& id, SongFlag flag, std::int64_t now) {
    return updateSong(
        std::move(state), id,
        [flag](Song song) {
            bool& value = flag == SongFlag::Favorite ? song.isFavorite : song.isPinned;
            value = !value;
            return song;
        },
        now);
}

std::optional<LibraryState> selectSong(LibraryState state, const std::string& id) {
    if (songIndex(state, id) < 0)
        return std::nullopt;
    state.activeSongId = id;
    return state;
}

std::optional<Deletion> deleteSong(LibraryState state, const std::string& id, const Clock& clock) {
    const int index = songIndex(state, id);
    if (index < 0)
        return std::nullopt;
    // Asked before the erase: afterwards the id no longer names a song in the list.
    const bool wasActive = activeSong(state).id == id;
    state.songs.erase(static_cast<std::size_t>(index));
    if (state.songs.empty()) {
        Song fresh = makeSong(clock, std::string(kUntitledSongName), "");
        state.activeSongId = fresh.id;
        state.songs.push_back(std::move(fresh));
        return Deletion{std::move(state), true};
    }
    if (wasActive)
        state.activeSongId = state.songs.front().id;
    return Deletion{std::move(state), wasActive};
}

std::optional<LibraryState> moveSong(LibraryState state, const std::string& draggedId,
                                     const std::string& targetId) {
    if (draggedId == targetId)
        return std::nullopt;
    const int from = songIndex(state, draggedId);
    const int to = songIndex(state, targetId);
    if (from < 0 || to < 0)
        return std::nullopt;
    // With A B C D, dragging A onto D (0 to 3) gives B C D A, and dragging D onto B (3 to 1) gives
    // A D B C.
    state.songs.move(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
    return state;
}

} // namespace cantiva::songs
