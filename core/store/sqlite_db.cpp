// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/sqlite_db.hpp"

#include <sqlite3.h>
#include <system_error>
#include <utility>

namespace cantiva::sql {

namespace {

// "file:" URI of a path: UTF-8, "/" separators, everything but unreserved characters escaped (a
// "?" or "#" in a folder name must not start the query).
std::string fileUri(const std::filesystem::path& file) {
    // generic_u8string gives "/" separators and UTF-8 bytes on every platform, so the loop below
    // escapes byte by byte: "é" becomes "%C3%A9".
    const std::u8string utf8 = file.generic_u8string();
    std::string path(utf8.begin(), utf8.end());
    if (file.has_root_name()) // C:/… becomes file:///C:/…
        path.insert(path.begin(), '/');
    // A relative path gets no "//", since what follows "//" up to the next "/" is read as the
    // URI's authority, not as a folder.
    std::string out = path.starts_with('/') ? "file://" : "file:";
    for (const char ch : path) {
        // A plain char may be negative for bytes above 0x7F; as unsigned, both nibbles stay within
        // the 16 hex digits: "?" is 0x3F, so 3 and 15 give "%3F".
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
            c == '-' || c == '.' || c == '_' || c == '~' || (c == ':' && file.has_root_name())) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back("0123456789ABCDEF"[c >> 4]);
            out.push_back("0123456789ABCDEF"[c & 0xF]);
        }
    }
    return out;
}

} // namespace

Statement::Statement(Statement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), stmt_(std::exchange(other.stmt_, nullptr)) {}

// The statement held so far is finalized before the other's is taken over. The source is left
// null, so its destructor finalizes nothing; finalizing null is a no-op.
Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = std::exchange(other.db_, nullptr);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the caller's buffer may go
    // away before step().
    sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

int Statement::step() {
    return sqlite3_step(stmt_);
}

// Steps once, then resets and clears the bindings whatever the outcome, so a kept statement can be
// bound afresh for its next use. The result is taken before the reset; a row counts as success but
// cannot be read afterwards.
bool Statement::run() {
    const int rc = sqlite3_step(stmt_);
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

// The view points into SQLite's own buffer and ends with the next step, reset or finalize, so copy
// it to keep it. NULL reads as empty text. The bytes are counted after the text is fetched, as
// SQLite asks, since fetching may convert the value.
std::string_view Statement::text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return data ? std::string_view(data, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string_view();
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::unique_ptr<Db> Db::open(const std::filesystem::path& file, Mode mode, std::string& error) {
    if (mode == Mode::ReadWrite && file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            error = "cannot create " + file.parent_path().string() + ": " + ec.message();
            return nullptr;
        }
    }
    std::unique_ptr<Db> db(new Db);
    const int flags = mode == Mode::ReadWrite  ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                      : mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY
                                               : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    // Only the immutable mode passes a URI; the others pass the path as it is, so it needs no
    // escaping there.
    const std::string name = mode == Mode::Immutable ? fileUri(file) + "?immutable=1" : file.string();
    // SQLite usually hands back a handle even when opening fails. It carries the message for
    // error(), and ~Db closes it on the early return.
    if (sqlite3_open_v2(name.c_str(), &db->db_, flags, nullptr) != SQLITE_OK) {
        error = "cannot open " + file.string() + ": " + db->error();
        return nullptr;
    }
    sqlite3_extended_result_codes(db->db_, 1);
    return db;
}

Db::~Db() {
    // With close_v2, a statement that outlives this object delays the real close until it is
    // finalized. The folder goes after the close, and a failed removal is ignored because a
    // destructor must not throw.
    sqlite3_close_v2(db_);
    if (!removeOnClose_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(removeOnClose_, ignored);
    }
}

bool Db::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

Statement Db::prepare(std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    // The length is passed because a string_view need not end in a zero byte.
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK)
        return {};
    return Statement(db_, stmt);
}

std::string Db::error() const {
    return db_ ? sqlite3_errmsg(db_) : "out of memory";
}

int Db::errorCode() const {
    return db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM;
}

void Db::setBusyTimeout(int ms) {
    sqlite3_busy_timeout(db_, ms);
}

std::optional<std::int64_t> Db::dataVersion() {
    Statement s = prepare("PRAGMA data_version");
    if (!s || s.step() != SQLITE_ROW)
        return std::nullopt;
    return s.integer(0);
}

bool Db::hasTable(const char* name) {
    Statement s = prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    return s && s.bind(1, std::string_view(name)).step() == SQLITE_ROW;
}

// When BEGIN fails, for instance inside a transaction already running, open_ stays false and the
// destructor leaves that outer transaction alone.
Transaction::Transaction(Db& db, const char* begin) : db_(db), open_(db.exec(begin)) {}

Transaction::~Transaction() {
    if (open_)
        db_.exec("ROLLBACK");
}

bool Transaction::commit() {
    // A COMMIT refused as busy leaves the transaction open, so open_ stays true: the caller may
    // commit again, or the destructor rolls back.
    if (!open_ || !db_.exec("COMMIT"))
        return false;
    open_ = false;
    return true;
}

} // namespace cantiva::sql
