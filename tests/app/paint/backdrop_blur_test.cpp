// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include "app/paint/backdrop_blur.hpp"
#include "core/songs/song_ops.hpp"
#include "support/eventually.hpp"
#include "support/test_support.hpp"
#include "tests/shared/library_fixture.hpp"

using namespace cantiva;
using namespace cantiva::testing;

namespace cantiva {
// Reads what the tests count of a backdrop.
struct BackdropBlurProbe {
    static int snapshotCount(const BackdropBlur& blur) { return blur.snapshotCount_; }
};
} // namespace cantiva

namespace {
int snapshots(QQuickItem* item) {
    const auto* blur = qobject_cast<BackdropBlur*>(item);
    return blur ? BackdropBlurProbe::snapshotCount(*blur) : -1;
}

// Black on the left, white on the right; above it, at a higher level, an overlay with the blur
// and a red square of its own.
constexpr char kScene[] = R"(
import QtQuick
import Cantiva
Window {
    width: 200; height: 100; visible: true; color: "black"
    Rectangle { x: 100; width: 300; height: 100; color: "white" }
    Item {
        objectName: "overlay"; anchors.fill: parent; z: 10; visible: false
        BackdropBlur { objectName: "blur"; anchors.fill: parent; radius: 8 }
        Rectangle { width: 20; height: 20; color: "red" }
    }
}
)";
} // namespace

TEST(BackdropBlur, ShowsWhatLiesBelowItsLayerBlurredAndFollowsTheWindowSize) {
    QQmlApplicationEngine engine;
    engine.loadData(kScene);
    ASSERT_FALSE(engine.rootObjects().isEmpty());
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* overlay = window->findChild<QQuickItem*>(QStringLiteral("overlay"));
    auto* blur = window->findChild<QQuickItem*>(QStringLiteral("blur"));
    ASSERT_TRUE(overlay && blur);

    overlay->setVisible(true);
    ASSERT_EVENTUALLY_EQ(snapshots(blur), 1);
    QImage shot = window->grabWindow();
    const auto grey = [&](int x, int y) { return qGray(shot.pixel(x, y)); };
    EXPECT_LT(grey(60, 50), 8);    // far from the edge: still black
    EXPECT_GT(grey(150, 50), 247); // and still white
    EXPECT_GT(grey(99, 50), 60);   // at the edge: softened both ways
    EXPECT_LT(grey(101, 50), 195);
    // The overlay's own red square is not part of what it blurs.
    const QRgb nearSquare = shot.pixel(24, 24);
    EXPECT_LE(qAbs(qRed(nearSquare) - qGreen(nearSquare)), 2);

    // A resize takes a new snapshot: the edge is still where the page has it.
    window->resize(300, 100);
    ASSERT_EVENTUALLY_EQ(snapshots(blur), 2);
    shot = window->grabWindow();
    EXPECT_GT(grey(250, 50), 247);
    EXPECT_GT(grey(99, 50), 60);
    EXPECT_LT(grey(101, 50), 195);
}

TEST(BackdropBlur, DialogMasksBlurThePage) {
    AppFixture app;
    LoadedUi ui(*app.state);
    app.state->setPosterPreviewOpen(true);
    auto* posterBackdrop = ui.find(QStringLiteral("poster-modal-mask-backdrop"));
    ASSERT_NE(posterBackdrop, nullptr);
    ASSERT_EVENTUALLY(snapshots(posterBackdrop) > 0);
    EXPECT_EQ(posterBackdrop->property("radius").toReal(), 8);
    app.state->setPosterPreviewOpen(false);

    QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.centreOf(ui.find(QStringLiteral("add-song-button"))));
    QQuickItem* maskBackdrop = ui.findLastShown(QStringLiteral("modal-mask-backdrop"));
    ASSERT_NE(maskBackdrop, nullptr);
    ASSERT_EVENTUALLY(snapshots(maskBackdrop) > 0);
    EXPECT_EQ(maskBackdrop->property("radius").toReal(), 8);
}

// The page behind an open dialog changes (another song becomes active): the blur follows it.
TEST(BackdropBlur, AnOpenDialogsBackdropFollowsThePageBehindIt) {
    AppFixture app(LibraryFixture{{{"A", "甲", "一二"}, {"B", "乙", "三四"}}, "A"}.json());
    LoadedUi ui(*app.state);
    app.state->setPosterPreviewOpen(true);
    auto* backdrop = ui.find(QStringLiteral("poster-modal-mask-backdrop"));
    ASSERT_NE(backdrop, nullptr);
    ASSERT_EVENTUALLY(snapshots(backdrop) > 0);
    QTest::qWait(400);
    const int before = snapshots(backdrop);
    app.state->commit(*songs::selectSong(app.state->library(), "B"));
    ASSERT_EVENTUALLY(snapshots(backdrop) >= before + 2); // now and once settled
}
