// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The tables of the library store, and reading what it holds.
//
//   songs(slot, song)      one row per song: its JSON text exactly as it stands in the document
//   library(key, value)    "order": the slots of the songs in list order, joined by ","
//                          "activeSongId": the active id
//   aside(key, savedAt, document)  whole documents set aside before something replaced them
//   kv(key, value)         the single-key form of earlier versions; converted on the first write
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/store/sqlite_db.hpp"

namespace cantiva {

bool ensureSchema(sql::Db& db);

struct StoredRow {
    std::int64_t slot = 0;
    std::string text;
};

struct StoredLibrary {
    enum class Form { Empty, Rows, Legacy };
    Form form = Form::Empty;
    std::vector<StoredRow> rows; // Rows: in list order
    std::string activeSongId;    // Rows
    std::string legacyText;      // Legacy: the stored document as an earlier version wrote it

    // The document text: rebuilt from the rows, the legacy text, or nothing (Empty).
    std::optional<std::string> document() const;
};

// Reads the whole stored library inside the caller's transaction (or its own statement's snapshot).
std::optional<StoredLibrary> readStoredLibrary(sql::Db& db, std::string& error);

// The start of the stored library, for a first look before the whole is read: the first `count`
// songs of the list, and the row that names `"id":<the active id>` when those do not hold it (it
// is put last; more than one row may name it). Nullopt when the store is not in rows.
std::optional<StoredLibrary> readStoredHead(sql::Db& db, std::size_t count, std::string& error);

// How a read-only open gets in. Shared: beside the writers, through the WAL index next to the
// file, which SQLite creates if missing. Unshared: without any file beside the store, for a
// folder the reader cannot write (what openStoreReadOnly falls back to; tests ask for it).
enum class ReadOnlyWay { Shared, Unshared };

// How long the tools wait for a writer that holds the store.
inline constexpr int kReaderBusyMs = 3000;

// The one read-only way into a store file, for whatever only reads it: never creates or changes
// the file, and waits up to `busyMs` for a writer. nullptr with `error` empty when there is no
// file. A store in a folder the reader cannot write is read too (see ReadOnlyWay).
std::unique_ptr<sql::Db> openStoreReadOnly(const std::filesystem::path& file, std::string& error,
                                           ReadOnlyWay way = ReadOnlyWay::Shared, int busyMs = kReaderBusyMs);

// Opens the file read-only (a missing file reads as Empty) and reads it.
std::optional<StoredLibrary> readStoreFile(const std::filesystem::path& file, std::string& error,
                                           int busyMs = kReaderBusyMs);

std::string joinSlots(const std::vector<std::int64_t>& slots);

} // namespace cantiva
