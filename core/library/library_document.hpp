// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The stored library document: loading with repairs (all or nothing) and byte-exact writing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/library/clock.hpp"
#include "core/library/library_state.hpp"

namespace cantiva {

inline constexpr const char* kLibraryKey = "melodex-state-v1";

struct LoadResult {
    LibraryState state;
    bool usedSample = false; // the stored text was missing, empty, unusable: the sample document
    // The stored text could not be used as it is (not JSON, wrong shape, or something in it had to
    // be dropped or filled in): it deserves a copy before the first write replaces it.
    bool preserveOriginal = false;
    // One line for each thing the repairs dropped or filled in (there is one whenever a usable
    // document needs its copy), naming the song by its place in the document (from 1) and its
    // name, e.g. `song 3 ("晨光"): createdAt filled in with the current time (not a whole number)`.
    std::vector<std::string> repairs;
};

// `stored` is the text under kLibraryKey, or nullopt when there is none.
LoadResult loadLibrary(const std::optional<std::string>& stored, const Song& sample, const Clock& clock);

// The same as loadLibrary on the document that documentHead(), the rows joined by "," and
// documentTail(activeSongId) make, without making it: each row is read on its own, which is faster
// and never holds the whole document's tree. nullopt where only the whole document can tell (a
// row that does not read as JSON of a song, or no rows): loadLibrary on it then.
std::optional<LoadResult> loadLibraryRows(const std::vector<std::string_view>& rows,
                                          std::string_view activeSongId, const Clock& clock);

// Compact JSON text of the document: keys in the program's order (or as read), non-ASCII as itself.
std::string serializeLibrary(const LibraryState& state);

// The document in parts: documentHead(), the song texts joined by ",", documentTail(active id).
// serializeLibrary is exactly that, so a document can be rebuilt from stored song texts.
std::string serializeSong(const Song& song);
std::string documentHead();
std::string documentTail(std::string_view activeSongId);

// One take as the song record holds it (core/library/song_takes.hpp), for a file that keeps a
// take of its own; readTake gives nothing for text of another shape.
std::string serializeTake(const SongTake& take);
std::optional<SongTake> readTake(std::string_view text);

// Deeper documents than this count as unusable: nothing real nests past a handful of levels, and
// a bound keeps parsing, copying and writing them off the end of the stack.
inline constexpr int kMaxNesting = 512;
// Whether no array or object in the JSON text lies deeper than `limit` levels.
bool nestingWithin(std::string_view text, int limit);

} // namespace cantiva
