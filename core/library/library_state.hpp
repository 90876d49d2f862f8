// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The library as a whole (the stored document): its songs and which one is active.
#pragma once

#include <string>

#include "core/library/shared_songs.hpp"
#include "core/library/song_record.hpp"

namespace cantiva {

struct LibraryState {
    SharedSongs songs;
    std::string activeSongId;

    bool operator==(const LibraryState&) const = default;
};

} // namespace cantiva
