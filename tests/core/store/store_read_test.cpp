// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Opening a store only to read it: what is missing stays missing, and nothing can be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>
#include <vector>

#include "tests/shared/store_files.hpp"
#include "tests/shared/temp_dir.hpp"

using namespace cantiva;
using namespace cantiva::testing;
namespace fs = std::filesystem;

namespace {

TEST(StoreRead, OpensOnlyWhatExistsAndNeverWrites) {
    TempDir dir;
    std::string error = "stale";
    const fs::path missing = dir.path / "data" / "library.db";
    EXPECT_EQ(openStoreReadOnly(missing, error), nullptr);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(fs::exists(dir.path / "data")) << "the folder was created";
    const auto empty = readStoreFile(missing, error);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->form, StoredLibrary::Form::Empty);

    const fs::path file = dir.path / "library.db";
    seedLegacyStore(file, R"({"songs":[]})");
    auto db = openStoreReadOnly(file, error);
    ASSERT_NE(db, nullptr) << error;
    EXPECT_FALSE(db->exec("CREATE TABLE t(x)"));
    EXPECT_FALSE(db->exec("DELETE FROM kv"));
    db.reset();
    EXPECT_EQ(storedDocumentIn(file), R"({"songs":[]})");

    const fs::path junk = dir.path / "junk.db";
    std::ofstream(junk) << "not a database, only some text that is long enough to have a header";
    EXPECT_EQ(readStoreFile(junk, error), std::nullopt);
    EXPECT_NE(error, "");
}

} // namespace

// In a folder the reader cannot write, SQLite cannot make the WAL index beside a WAL store, and
// the tools read it the unshared way. Forced here, as the tests may run as root.
TEST(StoreRead, TheUnsharedWayReadsTheLatestCommitsAndWritesNothingBeside) {
    TempDir dir, tmp;
    setenv("TMPDIR", tmp.path.c_str(), 1); // where the private copies go
    const fs::path file = dir.path / "library.db";
    seedLegacyStore(file, "A");
    const auto entries = [](const fs::path& folder) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto readUnshared = [&] {
        std::string error;
        auto db = openStoreReadOnly(file, error, ReadOnlyWay::Unshared);
        EXPECT_NE(db, nullptr) << error;
        const auto stored = db ? readStoredLibrary(*db, error) : std::nullopt;
        return stored ? stored->document().value_or("") : "unreadable: " + error;
    };

    // A WAL store its writer closed: no WAL left, the file holds everything.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(writer, "PRAGMA journal_mode=WAL; UPDATE kv SET value = 'B'", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(writer);
    ASSERT_EQ(entries(dir.path), std::vector<std::string>{"library.db"});
    EXPECT_EQ(readUnshared(), "B");
    EXPECT_EQ(entries(dir.path), std::vector<std::string>{"library.db"});

    // Commits still in the WAL (its writer has not checkpointed) are the library: not the file's
    // older text.
    ASSERT_EQ(sqlite3_open(file.c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "PRAGMA wal_autocheckpoint=0; UPDATE kv SET value = 'C'", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    ASSERT_GT(fs::file_size(dir.path / "library.db-wal"), 0u);
    fs::remove(dir.path / "library.db-shm"); // as if the writer had been stopped: only the WAL is left
    const auto before = entries(dir.path);
    EXPECT_EQ(readUnshared(), "C");
    EXPECT_EQ(entries(dir.path), before);
    EXPECT_TRUE(fs::is_empty(tmp.path)) << "the private copy was left behind";
    sqlite3_close(writer);
    unsetenv("TMPDIR");
}
