// Serialises the library for every write, re-serialising only the songs that changed since the
// last write (a keystroke changes one song; the other songs' texts are reused).
#pragma once

#include <string>
#include <unordered_map>

#include "core/library/library_document.hpp"

namespace cantiva {

class LibraryWriter {
public:
    // Same text as serializeLibrary(state).
    std::string serialize(const LibraryState& state);

private:
    struct Entry {
        Song song;
        std::string text;
        unsigned generation = 0;
    };
    std::unordered_map<std::string, Entry> cache_; // by song id
    unsigned generation_ = 0;
};

} // namespace cantiva
