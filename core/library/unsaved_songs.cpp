// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/library/unsaved_songs.hpp"

#include <string_view>
#include <unordered_map>

namespace cantiva {

// Merges the copy into the library in one pass over the copy: an unknown id goes in front, a song
// that differs overwrites its counterpart in place, and an equal one is skipped.
std::optional<BroughtBack> bringBackUnsavedSongs(const LibraryState& library, const LibraryState& copy) {
    std::unordered_map<std::string_view, std::size_t> indexOf;
    for (std::size_t i = 0; i < library.songs.size(); ++i)
        indexOf.emplace(library.songs[i].id, i);

    BroughtBack out{library};
    const Song* first = nullptr;
    std::size_t front = 0;
    for (const Song& song : copy.songs) {
        const auto it = indexOf.find(song.id);
        if (it == indexOf.end()) {
            out.state.songs.insert(front++, song);
            // The library's size is no valid index there, so it marks an id already added.
            indexOf.emplace(song.id, library.songs.size()); // a second song of this id in the copy stays out
            ++out.added;
        } else if (it->second < library.songs.size() && library.songs[it->second] != song) {
            // Songs inserted in front push the library's back: index 2 becomes 3 after one.
            out.state.songs.edit(it->second + front) = song;
            ++out.replaced;
        } else {
            continue;
        }
        if (!first)
            first = &song;
    }
    if (!first)
        return std::nullopt;
    out.state.activeSongId = first->id;
    return out;
}

} // namespace cantiva
