#include "core/library/library_writer.hpp"

#include <deque>
#include <vector>

namespace cantiva {

std::string LibraryWriter::serialize(const LibraryState& state) {
    ++generation_;
    std::vector<const std::string*> texts;
    texts.reserve(state.songs.size());
    std::deque<std::string> duplicates; // songs sharing an id (a damaged document) are not cached
    for (const Song& song : state.songs) {
        Entry& entry = cache_[song.id]; // node-based: the reference stays valid while others insert
        if (entry.generation == generation_) {
            texts.push_back(&duplicates.emplace_back(serializeSong(song)));
            continue;
        }
        if (entry.text.empty() || !(entry.song == song)) {
            entry.song = song;
            entry.text = serializeSong(song);
        }
        entry.generation = generation_;
        texts.push_back(&entry.text);
    }
    for (auto it = cache_.begin(); it != cache_.end();)
        it = it->second.generation == generation_ ? std::next(it) : cache_.erase(it);
    return assembleLibrary(texts, state.activeSongId);
}

} // namespace cantiva
