// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The operations of the song list: add, rename, favourite, pin, delete, move, select. Each takes
// the library and returns the next one; std::nullopt means "nothing changes, nothing is written".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/library/clock.hpp"
#include "core/library/library_state.hpp"

namespace cantiva::songs {

// A new song at the front of the list, made active. The name is trimmed and must not be blank;
// the lyrics are kept exactly as typed.
std::optional<LibraryState> addSong(LibraryState state, const Clock& clock, std::string_view nameDraft,
                                    std::string lyrics);

// Renames the song `id` (inline or header rename) to the trimmed draft; a blank draft or a song
// that is gone abandons the rename. The same name still counts as a change.
std::optional<LibraryState> renameSong(LibraryState state, const std::string& id, std::string_view draft,
                                       std::int64_t now);
// The dialog's rename: the same rule for the active song.
std::optional<LibraryState> renameActiveSong(LibraryState state, std::string_view draft, std::int64_t now);

// The flags the song menu turns on and off.
enum class SongFlag { Favorite, Pinned };
LibraryState toggleSongFlag(LibraryState state, const std::string& id, SongFlag flag, std::int64_t now);

// Makes `id` the active song (also when it already is); std::nullopt when no song has that id.
std::optional<LibraryState> selectSong(LibraryState state, const std::string& id);

struct Deletion {
    LibraryState state;
    bool clearsSelection = false; // the active song (or the only song) was deleted
};
// Deletes the song `id`. The active song's deletion activates the first remaining song; deleting
// the only song leaves a new empty "未命名歌曲". std::nullopt when no song has that id.
std::optional<Deletion> deleteSong(LibraryState state, const std::string& id, const Clock& clock);

inline constexpr std::string_view kUntitledSongName = "未命名歌曲";

// Moves the dragged song to the target's index (both taken before the move). Equal ids or an id
// that names no song: std::nullopt.
std::optional<LibraryState> moveSong(LibraryState state, const std::string& draggedId,
                                     const std::string& targetId);

} // namespace cantiva::songs
