// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Waiting for what the event loop brings, with failures that GoogleTest records. Qt Test's own
// check macros report to a Qt Test run only: under GoogleTest a false one just returns, and the
// test passes. scripts/check-test-checks.sh (a test of its own) keeps them out of the tests.
#pragma once

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// Readable QString values in failure messages (QStringList and other containers print through it).
void PrintTo(const QString& text, std::ostream* out);

namespace cantiva::testing {

inline constexpr int kEventuallyMs = 5000;

// Runs the event loop until `holds` is true, for at most `timeoutMs`. The failure names the
// condition and how long it was waited for.
::testing::AssertionResult eventually(const std::function<bool()>& holds, const char* condition,
                                      int timeoutMs = kEventuallyMs);

} // namespace cantiva::testing

#define ASSERT_EVENTUALLY_WITHIN(condition, timeoutMs)                                                       \
    ASSERT_TRUE(::cantiva::testing::eventually([&] { return static_cast<bool>(condition); }, #condition,     \
                                               (timeoutMs)))
#define ASSERT_EVENTUALLY(condition) ASSERT_EVENTUALLY_WITHIN(condition, ::cantiva::testing::kEventuallyMs)
#define EXPECT_EVENTUALLY(condition)                                                                         \
    EXPECT_TRUE(::cantiva::testing::eventually([&] { return static_cast<bool>(condition); }, #condition))
// Waits for `actual == expected`; on failure both values are printed as they last stood.
#define ASSERT_EVENTUALLY_EQ(actual, expected)                                                               \
    ASSERT_TRUE(                                                                                             \
        ::cantiva::testing::eventually([&] { return (actual) == (expected); }, #actual " == " #expected))    \
        << "  actual: " << ::testing::PrintToString(actual)                                                  \
        << "\nexpected: " << ::testing::PrintToString(expected)
