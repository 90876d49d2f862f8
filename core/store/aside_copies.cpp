// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/aside_copies.hpp"

#include <sqlite3.h>

#include "core/library/library_document.hpp"

namespace cantiva {

// Copies are rows of the aside table, written under a key built from reason and time, then listed
// or read back by key. setAside needs the table to exist, while both readers check for it first. A
// missing table is an empty list for listAside, but nullopt for asideDocument, which gives the
// same answer for an unknown key.
std::optional<std::string> setAside(sql::Db& db, std::string_view reason, std::string_view document,
                                    std::int64_t nowMs) {
    const std::string base =
        std::string(kLibraryKey) + "." + std::string(reason) + "." + std::to_string(nowMs);
    sql::Statement insert =
        db.prepare("INSERT OR IGNORE INTO aside(key, savedAt, document) VALUES(?1, ?2, ?3)");
    if (!insert)
        return std::nullopt;
    for (int n = 1; n < 1000; ++n) {
        const std::string key = n == 1 ? base : base + "-" + std::to_string(n);
        insert.reset();
        if (insert.bind(1, key).bind(2, nowMs).bind(3, document).step() != SQLITE_DONE)
            return std::nullopt;
        // A taken key is ignored, not an error: the step still ends in SQLITE_DONE with 0 rows
        // changed, and the next suffix is tried, up to "-999".
        if (sqlite3_changes(db.handle()) == 1)
            return key;
    }
    return std::nullopt;
}

std::optional<std::vector<AsideCopy>> listAside(sql::Db& db) {
    std::vector<AsideCopy> out;
    if (!db.hasTable("aside"))
        return out;
    // length() of a text counts characters; the cast makes it count bytes, 9 rather than 3 for
    // "未命名".
    sql::Statement s =
        db.prepare("SELECT key, savedAt, length(CAST(document AS BLOB)) FROM aside ORDER BY savedAt, key");
    if (!s)
        return std::nullopt;
    int rc;
    while ((rc = s.step()) == SQLITE_ROW)
        out.push_back({std::string(s.text(0)), s.integer(1), s.integer(2)});
    // A list cut short by an error is dropped, not returned as if complete.
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return out;
}

std::optional<std::string> asideDocument(sql::Db& db, std::string_view key) {
    if (!db.hasTable("aside"))
        return std::nullopt;
    sql::Statement s = db.prepare("SELECT document FROM aside WHERE key = ?1");
    if (s && s.bind(1, key).step() == SQLITE_ROW)
        return std::string(s.text(0));
    return std::nullopt;
}

} // namespace cantiva
