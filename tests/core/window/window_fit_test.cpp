// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/window/window_fit.hpp"

using namespace cantiva;

// Checks the size and position fitToMonitor gives for monitors of several sizes and origins.
// Fractions are dropped: 80 % of 1366 is 1092.8, so the width is 1092 and x is (1366 - 1092) / 2 =
// 137.
TEST(FitToMonitor, EightyPercentCentredInPhysicalPixels) {
    const struct {
        MonitorRect monitor;
        WindowPlacement expected;
    } cases[] = {
        {{0, 0, 1920, 1080}, {1536, 864, 192, 108}},
        {{0, 0, 1366, 768}, {1092, 614, 137, 77}},
        {{0, 0, 1280, 1024}, {1024, 819, 128, 102}},
        {{1920, 0, 1920, 1080}, {1536, 864, 2112, 108}}, // secondary monitor to the right
        {{0, 0, 2880, 1620}, {2304, 1296, 288, 162}},    // a 1920x1080 desktop at 150 % scaling
        {{-1280, -200, 1280, 1024}, {1024, 819, -1152, -98}},
        {{0, 0, 1, 1}, {0, 0, 0, 0}},
    };
    // The monitor's origin is added after centring: -1280 + (1280 - 1024) / 2 = -1152.
    for (const auto& c : cases) {
        const WindowPlacement p = fitToMonitor(c.monitor);
        EXPECT_EQ(p.width, c.expected.width);
        EXPECT_EQ(p.height, c.expected.height);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
}
