// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/store/store_failure_text.hpp"
#include "tests/shared/temp_dir.hpp"

using namespace cantiva;

// The store's causes in the user's words, the cause kept after them.
TEST(StoreFailureText, TellsWhatHappenedAndKeepsTheCause) {
    // The folder is real, but library.db is never created: only its path is handed over.
    const cantiva::testing::TempDir dir;
    const auto file = dir.path / "library.db";
    // The cause is kept word for word in full-width brackets. The last entry is a cause with no
    // wording of its own, which falls back to the general text instead of being dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"database is locked", "歌曲库正被其他程序占用（database is locked）"},
        {"database or disk is full", "磁盘已满（database or disk is full）"},
        {"file is not a database", "歌曲库文件已损坏（file is not a database）"},
        {"disk I/O error", "读写磁盘出错（disk I/O error）"},
        {"unable to open database file", "无法打开歌曲库文件（unable to open database file）"},
        {"something new", "歌曲库出错（something new）"},
    };
    for (const auto& [cause, text] : cases)
        EXPECT_EQ(storeFailureText(cause, file), text) << cause;
}
