// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The songs of an unsaved copy (the library kept beside the store when a run ended with writes
// still failing) brought back into the library that was stored.
#pragma once

#include <cstddef>
#include <optional>

#include "core/library/library_state.hpp"

namespace cantiva {

struct BroughtBack {
    LibraryState state;
    std::size_t added = 0;    // songs whose id the library lacked, now in front in the copy's order
    std::size_t replaced = 0; // songs that differed from the library's of their id, now in its place
};

// Nothing when every song of the copy is in the library as it is. The first song brought back
// becomes the active one.
std::optional<BroughtBack> bringBackUnsavedSongs(const LibraryState& library, const LibraryState& copy);

} // namespace cantiva
