// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/library/late_library.hpp"

#include <unordered_set>

#include "core/library/library_ops.hpp"

namespace cantiva {

namespace {

// Compares records by address, not by content. The state must outlive the set, or a freed address
// could be reused and match a different song.
std::unordered_set<const Song*> recordsOf(const LibraryState& state) {
    std::unordered_set<const Song*> records;
    for (std::size_t i = 0; i < state.songs.size(); ++i)
        records.insert(state.songs.identity(i));
    return records;
}

} // namespace

// Looks only for new records: deleting or reordering songs, or choosing another active one, does
// not count as a change.
bool changedSince(const LibraryState& start, const LibraryState& current) {
    const auto own = recordsOf(start);
    for (std::size_t i = 0; i < current.songs.size(); ++i)
        if (!own.contains(current.songs.identity(i)))
            return true;
    return false;
}

LibraryState joinLateLibrary(const LibraryState& stored, const LibraryState& start,
                             const LibraryState& current) {
    const auto own = recordsOf(start);
    std::vector<std::size_t> made;
    std::unordered_set<std::string> madeIds;
    for (std::size_t i = 0; i < current.songs.size(); ++i)
        if (!own.contains(current.songs.identity(i))) {
            made.push_back(i);
            madeIds.insert(current.songs[i].id);
        }
    LibraryState joined;
    joined.songs.reserve(made.size() + stored.songs.size());
    for (const std::size_t i : made)
        joined.songs.push_back(current.songs[i]);
    // With A, B, C stored and B and D made in this run, the result is B, D, A, C, with the run's
    // own B.
    for (std::size_t i = 0; i < stored.songs.size(); ++i)
        if (!madeIds.contains(stored.songs[i].id))
            joined.songs.push_back_shared(stored.songs, i);
    // When the stored active song gave way, its id still names the song that replaced it.
    joined.activeSongId = madeIds.contains(current.activeSongId) ? current.activeSongId : stored.activeSongId;
    correctActiveSongId(joined);
    return joined;
}

} // namespace cantiva
