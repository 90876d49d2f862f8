// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/songs/song_drag.hpp"

using namespace cantiva::songs;

// A 400px window on 2000px of content with 24px margins: contentY runs from -24 to 1624.
TEST(SongDrag, AHeldDragScrollsTowardTheNearerEdgeFasterNearerItAndStopsAtTheEnds) {
    const ScrollView middle{500, 0, 2000, 24, 24, 400};
    ScrollView nearTop = middle;
    nearTop.contentY = -20;
    ScrollView nearBottom = middle;
    nearBottom.contentY = 1620;
    ScrollView shortList = middle;
    shortList.contentY = -24;
    shortList.contentHeight = 100;
    const struct {
        const char* what;
        ScrollView view;
        double pointerY;
        double contentY;
    } cases[] = {
        {"in the middle", middle, 200, 500},
        {"on the top zone's inner edge", middle, 48, 500},
        {"half into the top zone", middle, 24, 492},
        {"on the top edge", middle, 0, 484},
        {"above the window", middle, -300, 484},
        {"on the bottom zone's inner edge", middle, 352, 500},
        {"half into the bottom zone", middle, 376, 508},
        {"below the window", middle, 900, 516},
        {"at the top end", nearTop, 0, -24},
        {"at the bottom end", nearBottom, 400, 1624},
        {"content shorter than the window", shortList, 400, -24},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(edgeScrolled(c.view, c.pointerY), c.contentY) << c.what;
}

// The dragged song's item, scrolled away from a 400px window, stays within the list's reach.
TEST(SongDrag, TheCacheReachGrowsToKeepTheDraggedItemAndNeverShrinks) {
    const struct {
        const char* what;
        int cacheBuffer;
        double itemY;
        int kept;
    } cases[] = {
        {"in the middle", 320, 200, 400},
        {"far above", 320, -3000, 3600},
        {"far below", 320, 3200, 3400},
        {"between pixels", 320, -100.25, 701},
        {"within a larger reach", 5000, -3000, 5000},
    };
    for (const auto& c : cases) {
        const int kept = cacheBufferKeeping(c.cacheBuffer, c.itemY, 400);
        EXPECT_EQ(kept, c.kept) << c.what;
        // The window's entries and the item itself (50px tall) lie within the reach.
        EXPECT_LE(-kept, c.itemY) << c.what;
        EXPECT_GE(400 + kept, c.itemY + 50) << c.what;
    }
}
