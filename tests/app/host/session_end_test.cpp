// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real app on a real X display, typed into while another program holds the store's write
// lock, then ended from outside: a termination signal (a logout, Ctrl+C, a closed terminal) or the
// display going away. What was typed is in the store or in the unsaved copy beside it.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "support/eventually.hpp"
#include "support/real_app.hpp"
#include "support/test_support.hpp"

using namespace cantiva;
using namespace cantiva::testing;
namespace fs = std::filesystem;

namespace {

constexpr const char* kTyped = "0123456789";

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Another program's write lock on the store, for as long as it lives.
struct WriteLock {
    sqlite3* db = nullptr;
    explicit WriteLock(const fs::path& file) {
        sqlite3_open(file.string().c_str(), &db);
        EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE; UPDATE library SET value = value WHERE 0;", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
    }
    ~WriteLock() { sqlite3_close(db); }
};

} // namespace

TEST(SessionEnd, WhatWasTypedOutlivesASignalOrALostDisplay) {
    const struct {
        const char* name;
        int signal; // 0: the display goes away
        bool locked;
    } cases[] = {
        {"SIGTERM, store locked", SIGTERM, true},
        {"SIGINT, store free", SIGINT, false},
        {"SIGHUP, store locked", SIGHUP, true},
        {"display lost, store locked", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualDisplay display;
        ASSERT_FALSE(display.name.isEmpty()) << "Xvfb did not start";
        RunningApp run(display);
        ASSERT_TRUE(run.start());
        ASSERT_EVENTUALLY_WITHIN(storedDocumentIn(run.store).has_value(), 20000);
        const std::string before = *storedDocumentIn(run.store);
        {
            std::optional<WriteLock> lock;
            if (c.locked)
                lock.emplace(run.store);
            run.typeIntoLyrics(kTyped);
            if (c.signal) {
                ::kill(static_cast<pid_t>(run.app.processId()), c.signal);
            } else {
                display.lose();
            }
            ASSERT_TRUE(run.app.waitForFinished(20000));
        }
        const QByteArray err = run.app.readAllStandardError();
        if (c.signal) {
            EXPECT_EQ(run.app.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(run.app.exitCode(), 128 + c.signal) << err.toStdString();
        }
        const auto copies = run.unsavedCopies();
        if (c.locked) {
            ASSERT_EQ(copies.size(), 1u) << err.toStdString();
            EXPECT_NE(contentOf(copies[0]).find(kTyped), std::string::npos) << contentOf(copies[0]);
            EXPECT_EQ(storedDocumentIn(run.store), before);
            EXPECT_TRUE(err.contains("未保存的修改已另存为：")) << err.toStdString();
        } else {
            EXPECT_TRUE(copies.empty());
            EXPECT_NE(storedDocumentIn(run.store).value_or("").find(kTyped), std::string::npos);
        }
    }
}
