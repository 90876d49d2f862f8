// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A library that could be read only after the run had started (the store was held or unreadable
// at start, and the run began on the sample): what the user did meanwhile is joined to it.
#pragma once

#include "core/library/library_state.hpp"

namespace cantiva {

// Whether `current` holds anything the user made since the run started from `start`: a record
// that is not one of the start's own (added, edited or replacing a deleted one).
bool changedSince(const LibraryState& start, const LibraryState& current);

// The library read late, with the songs the user added or edited in this run at the front (in
// their order; a read song with the same id gives way). The active song stays the user's when it
// is one of those, else it is the stored one. `current` unchanged since `start` gives `stored`.
LibraryState joinLateLibrary(const LibraryState& stored, const LibraryState& start,
                             const LibraryState& current);

} // namespace cantiva
