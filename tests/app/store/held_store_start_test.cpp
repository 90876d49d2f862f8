// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real app started while another program holds the store: the window takes what the user
// types at once (no box takes the keys), and once the store is let go the typing is stored in
// front of the library that was there.
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

#include "core/library/library_document.hpp"
#include "core/library/library_ops.hpp"
#include "core/store/library_store.hpp"
#include "support/eventually.hpp"
#include "support/real_app.hpp"
#include "tests/shared/library_fixture.hpp"
#include "tests/shared/store_files.hpp"

using namespace cantiva;
using namespace cantiva::testing;

TEST(HeldStoreStart, TypingWhileTheStoreIsHeldIsKeptAndStored) {
    VirtualDisplay display;
    ASSERT_FALSE(display.name.isEmpty()) << "Xvfb did not start";
    RunningApp run(display);
    std::filesystem::create_directories(run.folder);
    {
        const Clock clock = Clock::fixed(1);
        LibraryStore seed(run.store, [](const std::string&) {});
        seed.load(makeSampleSong(clock), clock);
        const std::string stored = LibraryFixture{{{"mine", "我的", "原来的词"}}, "mine"}.json();
        ASSERT_FALSE(seed.save(loadLibrary(stored, makeSampleSong(clock), clock).state, 1));
    }
    sqlite3* holder = nullptr;
    sqlite3_open(run.store.string().c_str(), &holder);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM songs;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_TRUE(run.start());
    run.typeIntoLyrics("0123456789"); // into the sample, the one song shown
    sqlite3_close(holder);

    ASSERT_EVENTUALLY_WITHIN(storedDocumentIn(run.store).value_or("").find("0123456789") != std::string::npos,
                             20000)
        << storedDocumentIn(run.store).value_or("(nothing)") << run.app.readAllStandardError().toStdString();
    EXPECT_NE(storedDocumentIn(run.store)->find("\"mine\""), std::string::npos);
    EXPECT_EQ(run.app.state(), QProcess::Running);
}
