// The stored library document: loading with repairs (all or nothing) and byte-exact writing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/library/clock.hpp"
#include "core/library/song.hpp"

namespace cantiva {

inline constexpr const char* kLibraryKey = "melodex-state-v1";

struct LoadResult {
    LibraryState state;
    bool usedSample = false; // the stored text was missing, empty, unusable: the sample document
    // The stored text could not be used as it is (not JSON, wrong shape, or something in it had to
    // be dropped or filled in): it deserves a copy before the first write replaces it.
    bool preserveOriginal = false;
};

// `stored` is the text under kLibraryKey, or nullopt when there is none.
LoadResult loadLibrary(const std::optional<std::string>& stored, const Song& sample, const Clock& clock);

// Compact JSON text of the document: keys in the program's order (or as read), non-ASCII as itself.
std::string serializeLibrary(const LibraryState& state);

} // namespace cantiva
