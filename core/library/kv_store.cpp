/*
 * Keeps texts under string keys in one SQLite table and picks the default place for that file.
 * Opening creates the folder, sets up the database and prepares one upsert and one select, which
 * later reads and writes reuse by resetting and binding them again. Both statements belong to the
 * store's single connection and carry state between calls, so a read or write must finish before
 * another begins on the same store. Failures come back as return values with a message, not as
 * exceptions from SQLite.
 */
#include "core/library/kv_store.hpp"

#include <cstdlib>
#include <system_error>

#include <sqlite3.h>

namespace cantiva {

namespace {

// SQLite leaves no handle when it cannot allocate one. The message is copied because a later call
// on the connection may overwrite it.
std::string lastError(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

} // namespace

std::unique_ptr<KvStore> KvStore::open(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // A bare file name has no parent: it opens in the current directory and there is no folder to
    // create.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot create " + file.parent_path().string() + ": " + ec.message();
        return nullptr;
    }
    // The constructor is private, which rules out make_unique. From here each early return
    // destroys the store, and with it whatever was opened so far.
    std::unique_ptr<KvStore> store(new KvStore);
    if (sqlite3_open_v2(file.string().c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle, which holds the message and is closed by the
        // destructor.
        error = "cannot open " + file.string() + ": " + lastError(store->db_);
        return nullptr;
    }
    // Set before the setup below, which needs locks itself: another connection's lock is waited on
    // for up to two seconds before a call fails as busy.
    sqlite3_busy_timeout(store->db_, 2000);
    // WAL: a write appends to the log and commits atomically; a killed process leaves the last
    // committed document. NORMAL sync keeps a keystroke's write cheap while staying consistent.
    // Large pages: the document is one big value, and its overflow chain is what every write
    // rewrites; 64 KiB pages make that chain short (a 2 MB document: 30 pages instead of 500).
    const char* setup = "PRAGMA page_size=65536;"
                        "PRAGMA journal_mode=WAL;"
                        "PRAGMA synchronous=NORMAL;"
                        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL);";
    char* msg = nullptr;
    // The page size must be set first: it cannot change once the database is in WAL mode, and a
    // file that already has content keeps its own.
    if (sqlite3_exec(store->db_, setup, nullptr, nullptr, &msg) != SQLITE_OK) {
        error = "cannot prepare " + file.string() + ": " + (msg ? msg : lastError(store->db_));
        sqlite3_free(msg);
        return nullptr;
    }
    // Compiling these needs the kv table, so they come after the setup.
    if (sqlite3_prepare_v2(store->db_,
                           "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &store->upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(store->db_, "SELECT value FROM kv WHERE key = ?1", -1, &store->select_, nullptr) !=
            SQLITE_OK) {
        error = "cannot prepare statements: " + lastError(store->db_);
        return nullptr;
    }
    return store;
}

KvStore::~KvStore() {
    // Statements go before their connection. All three calls accept null, which a store that
    // failed to open halfway relies on.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(select_);
    sqlite3_close_v2(db_);
}

std::optional<std::string> KvStore::read(const std::string& key, std::string* error) {
    sqlite3_reset(select_);
    // The binding stays on the statement after this call returns, so SQLite takes its own copy of
    // the key.
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(select_);
    std::optional<std::string> value;
    // An absent key gives nothing and leaves error untouched; a failed read gives nothing and sets
    // it.
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        // The byte count keeps text with embedded zero bytes whole. The copy must be made before
        // the reset, which ends the life of SQLite's pointer.
        value = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select_, 0)));
    } else if (rc != SQLITE_DONE && error) {
        *error = lastError(db_);
    }
    // Ends the read transaction, which would otherwise stay open until the next read.
    sqlite3_reset(select_);
    return value;
}

bool KvStore::write(const std::string& key, const std::string& value, std::string* error) {
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // SQLite borrows the caller's strings without copying them, which spares a large value a copy.
    // They outlive the step, and the bindings are cleared before returning.
    sqlite3_bind_text64(upsert_, 2, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) {
        if (error)
            *error = lastError(db_);
        return false;
    }
    return true;
}

std::filesystem::path defaultDataFolder() {
#ifdef _WIN32
    const char* local = std::getenv("LOCALAPPDATA");
    std::filesystem::path base = local && *local ? local : ".";
#else
    std::filesystem::path base;
    // A relative XDG_DATA_HOME is ignored like an unset or empty one; HOME comes next, then the
    // current directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = ".";
#endif
    return base / "com.orrelby.cantiva";
}

std::filesystem::path defaultLibraryFile() {
    return defaultDataFolder() / "library.db";
}

} // namespace cantiva
