// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/store_schema.hpp"

#include <algorithm>
#include <charconv>
#include <random>
#include <sqlite3.h>
#include <string>
#include <unordered_map>

#include "core/library/json_writer.hpp"
#include "core/library/library_document.hpp"

namespace cantiva {

bool ensureSchema(sql::Db& db) {
    return db.exec("CREATE TABLE IF NOT EXISTS songs(slot INTEGER PRIMARY KEY, song TEXT NOT NULL);"
                   "CREATE TABLE IF NOT EXISTS library(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                   "CREATE TABLE IF NOT EXISTS aside(key TEXT PRIMARY KEY, savedAt INTEGER NOT NULL, "
                   "document TEXT NOT NULL);");
}

std::string joinSlots(const std::vector<std::int64_t>& slots) {
    std::string out;
    out.reserve(slots.size() * 5);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (i)
            out.push_back(',');
        out += std::to_string(slots[i]);
    }
    return out;
}

namespace {

std::vector<std::int64_t> splitSlots(std::string_view text) {
    std::vector<std::int64_t> out;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        std::int64_t v = 0;
        const auto r = std::from_chars(p, end, v);
        if (r.ec != std::errc())
            break;
        out.push_back(v);
        p = r.ptr;
        if (p < end && *p == ',')
            ++p;
    }
    return out;
}

std::optional<std::string> libraryValue(sql::Db& db, const char* key, bool& failed) {
    sql::Statement s = db.prepare("SELECT value FROM library WHERE key = ?1");
    if (!s) {
        failed = true;
        return std::nullopt;
    }
    const int rc = s.bind(1, std::string_view(key)).step();
    if (rc == SQLITE_ROW)
        return std::string(s.text(0));
    failed = rc != SQLITE_DONE;
    return std::nullopt;
}

} // namespace

std::optional<std::string> StoredLibrary::document() const {
    switch (form) {
    case Form::Empty:
        return std::nullopt;
    case Form::Legacy:
        return legacyText;
    case Form::Rows:
        break;
    }
    std::size_t size = 64 + activeSongId.size();
    for (const auto& r : rows)
        size += r.text.size() + 1;
    std::string out = documentHead();
    out.reserve(size);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i)
            out.push_back(',');
        out += rows[i].text;
    }
    out += documentTail(activeSongId);
    return out;
}

std::optional<StoredLibrary> readStoredLibrary(sql::Db& db, std::string& error) {
    const auto fail = [&] {
        error = db.error();
        return std::nullopt;
    };
    StoredLibrary out;
    if (db.hasTable("library")) {
        bool failed = false;
        const auto order = libraryValue(db, "order", failed);
        const auto active = libraryValue(db, "activeSongId", failed);
        if (failed)
            return fail();
        if (order) {
            out.form = StoredLibrary::Form::Rows;
            out.activeSongId = active.value_or("");
            std::unordered_map<std::int64_t, std::string> texts;
            sql::Statement s = db.prepare("SELECT slot, song FROM songs");
            if (!s)
                return fail();
            int rc;
            while ((rc = s.step()) == SQLITE_ROW)
                texts.emplace(s.integer(0), std::string(s.text(1)));
            if (rc != SQLITE_DONE)
                return fail();
            for (const std::int64_t slot : splitSlots(*order))
                if (auto it = texts.find(slot); it != texts.end())
                    out.rows.push_back({slot, std::move(it->second)});
            return out;
        }
    }
    if (db.hasTable("kv")) {
        sql::Statement s = db.prepare("SELECT value FROM kv WHERE key = ?1");
        if (!s)
            return fail();
        const int rc = s.bind(1, std::string_view(kLibraryKey)).step();
        if (rc == SQLITE_ROW) {
            out.form = StoredLibrary::Form::Legacy;
            out.legacyText = std::string(s.text(0));
        } else if (rc != SQLITE_DONE) {
            return fail();
        }
    }
    return out;
}

std::optional<StoredLibrary> readStoredHead(sql::Db& db, std::size_t count, std::string& error) {
    if (!db.hasTable("library"))
        return std::nullopt;
    bool failed = false;
    const auto order = libraryValue(db, "order", failed);
    const auto active = libraryValue(db, "activeSongId", failed);
    if (failed) {
        error = db.error();
        return std::nullopt;
    }
    if (!order)
        return std::nullopt;
    StoredLibrary out;
    out.form = StoredLibrary::Form::Rows;
    out.activeSongId = active.value_or("");
    sql::Statement row = db.prepare("SELECT song FROM songs WHERE slot = ?1");
    if (!row) {
        error = db.error();
        return std::nullopt;
    }
    for (const std::int64_t slot : splitSlots(*order)) {
        if (out.rows.size() == count)
            break;
        row.reset();
        const int rc = row.bind(1, slot).step();
        if (rc == SQLITE_ROW)
            out.rows.push_back({slot, std::string(row.text(0))});
        else if (rc != SQLITE_DONE) {
            error = db.error();
            return std::nullopt;
        }
    }
    std::string named = "\"id\":";
    json::appendString(named, out.activeSongId);
    const auto holdsActive = [&](const StoredRow& r) { return r.text.find(named) != std::string::npos; };
    if (std::none_of(out.rows.begin(), out.rows.end(), holdsActive)) {
        sql::Statement find = db.prepare("SELECT slot, song FROM songs WHERE instr(song, ?1) > 0");
        if (!find) {
            error = db.error();
            return std::nullopt;
        }
        find.bind(1, std::string_view(named));
        int rc;
        while ((rc = find.step()) == SQLITE_ROW)
            out.rows.push_back({find.integer(0), std::string(find.text(1))});
        if (rc != SQLITE_DONE) {
            error = db.error();
            return std::nullopt;
        }
    }
    return out;
}

namespace {

namespace fs = std::filesystem;

// SQLite reads the file only when asked; a file that is no database must not read as empty.
bool probe(sql::Db& db) {
    sql::Statement s = db.prepare("SELECT count(*) FROM sqlite_master");
    return s && s.step() == SQLITE_ROW;
}

// A fresh folder of this process's own under the temporary folder, or empty.
fs::path privateFolder() {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec)
        return {};
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const fs::path folder =
            base / ("cantiva-read-" + std::to_string(random()) + std::to_string(random()));
        if (fs::create_directory(folder, ec)) {
            fs::permissions(folder, fs::perms::owner_all, ec); // the library is the user's alone
            return folder;
        }
    }
    return {};
}

// A WAL store whose index (-shm) is missing and cannot be created: its folder is not writable.
// SQLite (3.22+) reads a read-only WAL database only when its -wal and -shm exist, or it can create
// them, or the file is opened immutable, which ignores the WAL. Immutable is right when the WAL is
// missing or empty: the last writer checkpointed and closed, so the file holds every commit (a
// writer at work would have left both files, and the shared open would have worked). A WAL with
// content holds the latest commits (a writer stopped without checkpointing): the file and its WAL
// are copied to a private folder and read there, where SQLite rebuilds the index from the WAL.
std::unique_ptr<sql::Db> openUnshared(const fs::path& file, std::string& error) {
    std::error_code ec;
    const fs::path wal = fs::path(file).concat("-wal");
    const auto walSize = fs::file_size(wal, ec);
    if (ec || walSize == 0) {
        auto db = sql::Db::open(file, sql::Db::Mode::Immutable, error);
        if (db && !probe(*db)) {
            error = "cannot open " + file.string() + ": " + db->error();
            return nullptr;
        }
        return db;
    }
    const fs::path folder = privateFolder();
    if (folder.empty()) {
        error = "cannot open " + file.string() + ": no private folder to read its WAL in";
        return nullptr;
    }
    const fs::path copy = folder / file.filename();
    fs::copy_file(file, copy, ec);
    if (!ec)
        fs::copy_file(wal, fs::path(copy).concat("-wal"), ec);
    if (ec) {
        error = "cannot copy " + file.string() + " to read its WAL: " + ec.message();
        fs::remove_all(folder, ec);
        return nullptr;
    }
    auto db = sql::Db::open(copy, sql::Db::Mode::ReadOnly, error);
    if (!db) {
        fs::remove_all(folder, ec);
        return nullptr;
    }
    db->removeOnClose(folder);
    if (!probe(*db)) {
        error = "cannot open " + file.string() + ": " + db->error();
        return nullptr;
    }
    return db;
}

} // namespace

std::unique_ptr<sql::Db> openStoreReadOnly(const fs::path& file, std::string& error, ReadOnlyWay way,
                                           int busyMs) {
    error.clear();
    std::error_code ec;
    if (!fs::exists(file, ec))
        return nullptr;
    if (way == ReadOnlyWay::Shared) {
        auto db = sql::Db::open(file, sql::Db::Mode::ReadOnly, error);
        if (!db)
            return nullptr;
        db->setBusyTimeout(busyMs);
        if (probe(*db))
            return db;
        error = "cannot open " + file.string() + ": " + db->error();
        // Anything but a WAL index that cannot be made (CANTOPEN, or READONLY_* while recovering
        // the WAL) is the answer: a damaged file, a file that is no database, a writer's lock.
        const int code = db->errorCode() & 0xFF;
        if (code != SQLITE_CANTOPEN && code != SQLITE_READONLY)
            return nullptr;
    }
    std::string unsharedError;
    auto db = openUnshared(file, unsharedError);
    if (!db) {
        if (way == ReadOnlyWay::Unshared)
            error = unsharedError;
        return nullptr; // else the shared open's error, the one the user can act on
    }
    error.clear();
    return db;
}

std::optional<StoredLibrary> readStoreFile(const std::filesystem::path& file, std::string& error,
                                           int busyMs) {
    auto db = openStoreReadOnly(file, error, ReadOnlyWay::Shared, busyMs);
    if (!db)
        return error.empty() ? std::optional(StoredLibrary{}) : std::nullopt;
    sql::Transaction read(*db);
    if (!read.ok()) {
        error = db->error();
        return std::nullopt;
    }
    return readStoredLibrary(*db, error);
}

} // namespace cantiva
