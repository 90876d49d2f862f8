/*
 * Keeps the library document in a key-value store that is opened on first use. Loading hands the
 * stored text to loadLibrary and may leave a pending backup; a later save must write that backup
 * before it replaces the document. Failures go out through one diagnostic callback.
 */
#include "core/library/library_store.hpp"

#include <iostream>
#include <utility>

namespace cantiva {

LibraryStore::LibraryStore(std::filesystem::path file, std::function<void(const std::string&)> diagnostic)
    : file_(std::move(file)), diagnostic_(std::move(diagnostic)) {
    // Calling an empty std::function would throw, so stderr stands in.
    if (!diagnostic_)
        diagnostic_ = [](const std::string& line) { std::cerr << line << std::endl; };
}

void LibraryStore::report(const std::string& what) {
    diagnostic_("cantiva: " + what);
}

bool LibraryStore::ensureOpen() {
    // A failed open leaves kv_ null, so the next load or save tries again.
    if (kv_)
        return true;
    std::string error;
    kv_ = KvStore::open(file_, error);
    if (!kv_)
        report("library store unavailable: " + error);
    return kv_ != nullptr;
}

LoadResult LibraryStore::load(const Song& sample, const Clock& clock) {
    std::optional<std::string> stored;
    if (ensureOpen()) {
        std::string error;
        stored = kv_->read(kLibraryKey, &error);
        if (!error.empty())
            report("cannot read the library: " + error);
    }
    LoadResult result = loadLibrary(stored, sample, clock);
    if (result.preserveOriginal && stored)
        pendingBackup_ = std::move(stored);
    return result;
}

bool LibraryStore::save(const LibraryState& state, std::int64_t nowMs) {
    return saveText(serializeLibrary(state), nowMs);
}

bool LibraryStore::saveText(const std::string& document, std::int64_t nowMs) {
    if (!ensureOpen())
        return false;
    std::string error;
    if (pendingBackup_) {
        // With nowMs 5000 the key is "melodex-state-v1.unreadable.5000"; the time keeps copies
        // from different saves apart.
        const std::string key = std::string(kLibraryKey) + ".unreadable." + std::to_string(nowMs);
        if (!kv_->write(key, *pendingBackup_, &error)) {
            // Without the copy the original would be lost: keep it and do not overwrite.
            report("cannot keep a copy of the unreadable library: " + error);
            return false;
        }
        // Dropped once the copy is written, so a retry after a failed document write makes no
        // second copy.
        pendingBackup_.reset();
    }
    if (!kv_->write(kLibraryKey, document, &error)) {
        report("cannot write the library: " + error);
        return false;
    }
    return true;
}

} // namespace cantiva
