// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Takes added to and deleted from a song's list: changes of the library, one undoable step each
// (as line times are), and the take a kill interrupted, put back without a step.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/library/library_state.hpp"
#include "core/library/song_takes.hpp"

namespace cantiva::practice {

// The take added after the song's others, with updatedAt := now. nullopt when there is no such
// song, the take's values are not storable, or a song already has a take of that file.
std::optional<LibraryState> addTake(LibraryState state, const std::string& songId, SongTake take,
                                    std::int64_t now);

// The song's take of `file` taken off its list, with updatedAt := now; nullopt when it has none.
// The file stays where it is: an undo brings the take back, and the clean-up removes the file
// only once no library that may come back refers to it (core/practice/take_files.hpp).
std::optional<LibraryState> deleteTake(LibraryState state, const std::string& songId, const std::string& file,
                                       std::int64_t now);

// The take of the last run that a kill cut short, with the length that could be read of it
// (core/practice/take_journal.hpp), added as addTake adds it but for keeping without a step
// (AppState::keepSetting) and leaving updatedAt as it is: it was made in that run, and undo has
// nothing to take back. nullopt as for addTake, and for a take with nothing readable
// (durationMs <= 0); the caller then drops the journal and leaves the file to the clean-up.
// Meant for the start, before the run's first step: a library the history puts back from before
// it would not hold it.
std::optional<LibraryState> withRecoveredTake(LibraryState state, const std::string& songId, SongTake take);

} // namespace cantiva::practice
