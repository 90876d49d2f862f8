// The persistent key-value text store: one SQLite file with the table kv(key, value).
// Every write is one transaction, so a process killed mid-write leaves the last complete value.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace cantiva {

class KvStore {
public:
    // Opens (creating folder, file and table when missing). On failure returns nullptr and sets error.
    static std::unique_ptr<KvStore> open(const std::filesystem::path& file, std::string& error);
    ~KvStore();
    KvStore(const KvStore&) = delete;
    KvStore& operator=(const KvStore&) = delete;

    std::optional<std::string> read(const std::string& key, std::string* error = nullptr);
    bool write(const std::string& key, const std::string& value, std::string* error = nullptr);

private:
    KvStore() = default;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
};

// <XDG_DATA_HOME or ~/.local/share>/com.orrelby.cantiva (Windows: %LOCALAPPDATA%\com.orrelby.cantiva).
std::filesystem::path defaultDataFolder();
std::filesystem::path defaultLibraryFile(); // defaultDataFolder() / "library.db"

} // namespace cantiva
