// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Practice changes to a song that are changes of the library (one undoable step each).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/library/library_state.hpp"
#include "core/library/song_practice.hpp"

namespace cantiva::practice {

// The song's line times replaced, one per line of its lyrics (times without any time leave the
// song without line times), with updatedAt := now. nullopt when there is no such song or the
// times are the ones it has.
std::optional<LibraryState> setLineTimes(LibraryState state, const std::string& songId, LineTimes times,
                                         std::int64_t now);

} // namespace cantiva::practice
