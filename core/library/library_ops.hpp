// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The active song and the two ways of changing a song record.
#pragma once

#include <functional>
#include <string>

#include "core/library/clock.hpp"
#include "core/library/library_state.hpp"

namespace cantiva {

using SongTransform = std::function<Song(Song)>;

// The song whose id is activeSongId, or the first song. Requires a non-empty library.
const Song& activeSong(const LibraryState& state);
std::size_t activeSongIndex(const LibraryState& state);
const Song* findSong(const LibraryState& state, const std::string& id);
int songIndex(const LibraryState& state, const std::string& id); // -1 when absent

// Replace the active song (or the song with `id`) by transform(song), with updatedAt := now.
LibraryState updateActiveSong(LibraryState state, const SongTransform& transform, std::int64_t now);
LibraryState updateSong(LibraryState state, const std::string& id, const SongTransform& transform,
                        std::int64_t now);

// Safety net after every change: an activeSongId that names no song becomes the first song's id.
// Returns true when it changed the state.
bool correctActiveSongId(LibraryState& state);

// A new song record as the song list makes it.
Song makeSong(const Clock& clock, std::string name, std::string lyrics);

// The built-in sample song, made once per start.
Song makeSampleSong(const Clock& clock);
LibraryState sampleDocument(const Song& sample);

} // namespace cantiva
