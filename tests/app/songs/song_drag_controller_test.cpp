// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The song drag's controller on bare items, without a window: the picture, and how each way a
// drag ends takes the picture along and drops nothing without a song under the pointer.
#include <QQuickItem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "app/input/song_drag_controller.hpp"
#include "app/state/song_list_controller.hpp"
#include "support/test_support.hpp"
#include "tests/shared/library_fixture.hpp"

using namespace cantiva;
using namespace cantiva::testing;

namespace {

const std::string kThreeSongs =
    LibraryFixture{{{"A", "甲", "一"}, {"B", "乙", "二"}, {"C", "丙", "三"}}, "B"}.json();

// A sidebar holding the picture and a song's item at (18, 120), 256 × 50.
struct Bench {
    AppFixture app{kThreeSongs};
    SongListController songs{*app.state};
    QQuickItem sidebar;
    QQuickItem* ghost = new QQuickItem(&sidebar);
    std::unique_ptr<QQuickItem> item = std::make_unique<QQuickItem>(&sidebar);
    SongDragController drag{songs};

    Bench() {
        item->setPosition({18, 120});
        item->setSize({256, 50});
        drag.setGhost(ghost);
    }
    QStringList order() const {
        QStringList ids;
        for (int row = 0; row < 3; ++row)
            ids << songs.songIdAt(row);
        return ids;
    }
};

} // namespace

TEST(SongDragController, APressPutsThePictureOverTheItemGrabbedWhereThePressWas) {
    Bench b;
    b.drag.grab(b.item.get(), {40, 20}, QStringLiteral("A"), QStringLiteral("甲"));
    EXPECT_EQ(b.ghost->position(), QPointF(18, 120));
    EXPECT_EQ(b.ghost->size(), QSizeF(256, 50));
    EXPECT_EQ(b.drag.grabPoint(), QPointF(40, 20));
    EXPECT_EQ(b.drag.songId(), QStringLiteral("A"));
    EXPECT_EQ(b.drag.name(), QStringLiteral("甲"));
    EXPECT_FALSE(b.drag.active()) << "a press alone shows nothing";
    EXPECT_EQ(b.songs.draggingSongId(), QString());
}

// With no song under the pointer (no list here), every end leaves the order as it was.
TEST(SongDragController, EveryWayADragEndsTakesThePictureAlongAndDropsNothingOffTheSongs) {
    const struct {
        const char* how;
        std::function<void(Bench&)> end;
    } ends[] = {
        {"released",
         [](Bench& b) {
             b.drag.release({100, 400});
         }},
        {"pointer taken away", [](Bench& b) { b.drag.cancel(); }},
        {"Escape", [](Bench& b) { b.songs.endDrag(); }},
        {"the item went", [](Bench& b) { b.item.reset(); }},
    };
    for (const auto& e : ends) {
        Bench b;
        const QStringList before = b.order();
        b.drag.grab(b.item.get(), {40, 20}, QStringLiteral("A"), QStringLiteral("甲"));
        b.drag.start(b.item.get(), QStringLiteral("A"));
        b.drag.moveTo({100, 400});
        ASSERT_TRUE(b.drag.active()) << e.how;
        ASSERT_EQ(b.songs.draggingSongId(), QStringLiteral("A")) << e.how;
        e.end(b);
        EXPECT_FALSE(b.drag.active()) << e.how;
        EXPECT_EQ(b.songs.draggingSongId(), QString()) << e.how;
        EXPECT_EQ(b.order(), before) << e.how;
    }
}
