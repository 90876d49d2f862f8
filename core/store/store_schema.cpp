#include "core/store/store_schema.hpp"

#include <charconv>
#include <sqlite3.h>
#include <unordered_map>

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
                    out.rows.push_back({slot, it->second});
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

std::unique_ptr<sql::Db> openStoreReadOnly(const std::filesystem::path& file, std::string& error) {
    error.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return nullptr;
    auto db = sql::Db::open(file, sql::Db::Mode::ReadOnly, error);
    if (!db)
        return nullptr;
    db->setBusyTimeout(3000);
    // SQLite reads the file only when asked; a file that is no database must not read as empty.
    if (sql::Statement probe = db->prepare("SELECT count(*) FROM sqlite_master");
        !probe || probe.step() != SQLITE_ROW) {
        error = "cannot open " + file.string() + ": " + db->error();
        return nullptr;
    }
    return db;
}

std::optional<StoredLibrary> readStoreFile(const std::filesystem::path& file, std::string& error) {
    auto db = openStoreReadOnly(file, error);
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
