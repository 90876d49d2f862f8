// Opening a store only to read it: what is missing stays missing, and nothing can be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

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
