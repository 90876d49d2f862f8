// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Test helpers around store files: seeding the single-key form of earlier versions, and reading
// back what a store holds through the same reader the tools use.
#pragma once

#include <filesystem>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "core/library/library_document.hpp"
#include "core/store/aside_copies.hpp"
#include "core/store/store_schema.hpp"

namespace cantiva::testing {

// Writes `document` as an earlier version stored it: table kv, key "melodex-state-v1".
inline void seedLegacyStore(const std::filesystem::path& file, const std::string& document,
                            const std::vector<std::pair<std::string, std::string>>& more = {}) {
    std::filesystem::create_directories(file.parent_path());
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)", nullptr,
                 nullptr, nullptr);
    auto put = [&](const std::string& key, const std::string& value) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES(?1, ?2)", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        sqlite3_step(s);
        sqlite3_finalize(s);
    };
    put(kLibraryKey, document);
    for (const auto& [k, v] : more)
        put(k, v);
    sqlite3_close(db);
}

// The stored document (rebuilt from rows, or the single-key text), nullopt when none or unreadable.
inline std::optional<std::string> storedDocumentIn(const std::filesystem::path& file) {
    std::string error;
    const auto stored = readStoreFile(file, error);
    return stored ? stored->document() : std::nullopt;
}

inline std::vector<AsideCopy> asideCopiesIn(const std::filesystem::path& file) {
    std::string error;
    auto db = openStoreReadOnly(file, error);
    if (!db)
        return {};
    return listAside(*db).value_or(std::vector<AsideCopy>{});
}

inline std::optional<std::string> asideDocumentIn(const std::filesystem::path& file, const std::string& key) {
    std::string error;
    auto db = openStoreReadOnly(file, error);
    return db ? asideDocument(*db, key) : std::nullopt;
}

} // namespace cantiva::testing
