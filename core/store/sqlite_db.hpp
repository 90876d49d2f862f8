// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A thin RAII layer over the SQLite C API: one connection, prepared statements, errors as text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace cantiva::sql {

class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    explicit operator bool() const { return stmt_ != nullptr; }
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, std::int64_t value);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // Runs a statement that returns no rows; false on failure.
    bool run();
    std::string_view text(int column) const;
    std::int64_t integer(int column) const;
    void reset();

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

class Db {
public:
    // Immutable: read-only, taking no locks and never looking for a WAL or its index beside the
    // file; right only for a file that nothing writes and whose WAL holds nothing.
    enum class Mode { ReadWrite, ReadOnly, Immutable };
    // Opens the file; ReadWrite creates it (and its folder) when missing. nullptr and `error` on failure.
    static std::unique_ptr<Db> open(const std::filesystem::path& file, Mode mode, std::string& error);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    bool exec(const char* sql);
    // An invalid statement (and error() says why) when the SQL cannot be prepared.
    Statement prepare(std::string_view sql);
    std::string error() const;
    int errorCode() const; // the extended result code of the last failure
    // The folder (a private copy of the file) is removed once the connection is closed.
    void removeOnClose(std::filesystem::path folder) { removeOnClose_ = std::move(folder); }
    void setBusyTimeout(int ms);
    // Changes when another connection commits to the file; stays put for this one's own commits.
    std::optional<std::int64_t> dataVersion();
    bool hasTable(const char* name);
    sqlite3* handle() const { return db_; }

private:
    Db() = default;
    sqlite3* db_ = nullptr;
    std::filesystem::path removeOnClose_;
};

// Runs `BEGIN …`; rolls back on destruction unless commit() succeeded.
class Transaction {
public:
    Transaction(Db& db, const char* begin = "BEGIN");
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool ok() const { return open_; }
    bool commit();

private:
    Db& db_;
    bool open_ = false;
};

} // namespace cantiva::sql
