// Loading the library from the store and writing it back, with the rules around it:
// an unusable stored text is copied aside before the first write replaces it, and a failed
// write is reported on stderr while the in-memory library stays as it is.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/library/kv_store.hpp"
#include "core/library/library_document.hpp"

namespace cantiva {

class LibraryStore {
public:
    explicit LibraryStore(std::filesystem::path file,
                          std::function<void(const std::string&)> diagnostic = {});

    // Reads and repairs the stored document; never fails (an unreadable store gives the sample).
    LoadResult load(const Song& sample, const Clock& clock);

    // `saveLibrary`: serialises the state and stores it under the library key. Returns false after
    // writing one diagnostic line when the store could not take it.
    bool save(const LibraryState& state, std::int64_t nowMs);
    bool saveText(const std::string& document, std::int64_t nowMs);

    const std::filesystem::path& file() const { return file_; }

private:
    bool ensureOpen();
    void report(const std::string& what);

    std::filesystem::path file_;
    std::function<void(const std::string&)> diagnostic_;
    std::unique_ptr<KvStore> kv_;
    std::optional<std::string> pendingBackup_; // stored text to copy aside before the first write
};

} // namespace cantiva
