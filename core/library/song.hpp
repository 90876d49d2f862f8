// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The library's records: Song, Annotation and LibraryState (the stored document).
#pragma once

#include <string>

#include "core/library/song_list.hpp"
#include "core/library/song_record.hpp"

namespace cantiva {

struct LibraryState {
    SongList songs;
    std::string activeSongId;

    bool operator==(const LibraryState&) const = default;
};

} // namespace cantiva
