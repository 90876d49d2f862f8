// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The app's connection to the library store. Loading reads the whole library once; every later
// write is one transaction that writes only the song rows, the order and the active id that
// changed since the last write. Nothing this run has not read is ever replaced: before a write,
// a store that this run could not read, or that changed behind its back, is set aside first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/library/library_document.hpp"
#include "core/store/sqlite_db.hpp"
#include "core/store/store_schema.hpp"

namespace cantiva {

struct StoreLoad {
    LoadResult result;
    std::string error; // why the store could not be read (then result is the sample); empty when read
};

class LibraryStore {
public:
    explicit LibraryStore(std::filesystem::path file,
                          std::function<void(const std::string&)> diagnostic = {});
    ~LibraryStore();

    // How long a read waits for another program that holds the store: a start waits a few
    // seconds; the retries of a running app must not stall its window.
    // A holder that lets go within 2 s (a backup tool) is waited for; a retry never waits.
    static constexpr int kStartBusyMs = 2500;
    static constexpr int kRetryBusyMs = 0;

    // Reads and repairs the stored library (`loadLibrary`); an unreadable store gives the sample.
    // A store that can be read but not written (read-only folder, full disk) is read all the same.
    // May be called again after a failed load: a later success makes writes possible.
    StoreLoad load(const Song& sample, const Clock& clock, int busyMs = kStartBusyMs);

    // A first look at the library while the whole is still to be read: the first `count` songs of
    // the list and the active song, as load() will read them. Nullopt where only the whole can
    // tell (the store is unreadable, in an earlier form, or these rows need repairs). Changes
    // nothing: load() still has to be called before anything is written.
    std::optional<LibraryState> loadHead(const Clock& clock, std::size_t count);

    // `saveLibrary`: writes what changed. Returns the error text when the store could not take it
    // (after one diagnostic line); the next save tries again with everything still unwritten.
    std::optional<std::string> save(const LibraryState& state, std::int64_t nowMs);

    // Replaces the whole stored library by `state`, setting the current one aside under `reason`.
    std::optional<std::string> replace(const LibraryState& state, std::string_view reason,
                                       std::int64_t nowMs);

    // Sets `document` aside under `reason` in a transaction of its own (the library is not touched).
    // Returns the error text when the store could not take it.
    std::optional<std::string> keepAside(std::string_view reason, std::string_view document,
                                         std::int64_t nowMs);
    const std::filesystem::path& file() const { return file_; }
    int lastRowsWritten() const { return lastRowsWritten_; } // song rows written by the last save

private:
    struct Row {
        std::int64_t slot = 0;
        std::shared_ptr<const Song> song; // null: the stored text matches no record in memory
        std::size_t hash = 0;             // of the stored text
    };
    // What the store holds, as far as this run knows.
    struct Mirror {
        enum class Known { Nothing, Rows, Legacy };
        Known known = Known::Nothing;
        std::vector<Row> rows;
        std::string activeSongId;
        std::string legacyText;
        std::int64_t nextSlot = 1;
    };
    static bool rowsInPlace(const std::vector<Row>& rows, const SharedSongs& songs);
    struct PendingAside {
        std::string reason;
        std::string document;
    };

    bool ensureOpen(int busyMs, std::string& error);
    void closeDb();
    std::optional<std::string> write(const LibraryState& state, std::int64_t nowMs, const char* forcedReason);
    bool matches(const Mirror& mirror, const StoredLibrary& stored) const;
    Mirror adopt(const StoredLibrary& stored, std::int64_t nextSlot);
    bool readReadOnly(std::optional<StoredLibrary>& stored, int busyMs);
    std::optional<std::string> fail(const std::string& context, const std::string& cause);

    std::filesystem::path file_;
    std::function<void(const std::string&)> diagnostic_;
    std::unique_ptr<sql::Db> db_;
    sql::Statement put_, drop_, meta_; // declared after db_: finalized before it closes
    Mirror mirror_;
    std::optional<std::int64_t> dataVersion_;
    std::optional<PendingAside> pendingAside_;
    int lastRowsWritten_ = 0;
    std::string lastFailure_; // the diagnostic of the last failed write, until one succeeds
};

} // namespace cantiva
