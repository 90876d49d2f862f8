// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window nobody touches draws nothing: no caret blinks in a hidden field, no animation runs,
// and keys typed before any click go nowhere hidden.
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include "core/library/library_ops.hpp"
#include "support/test_support.hpp"
#include "tests/shared/library_fixture.hpp"

using namespace cantiva;
using namespace cantiva::testing;

TEST(StillWindow, DrawsNoFramesAndHidesNoFocus) {
    AppFixture fx(oneSongLibrary("春眠不觉晓"));
    LoadedUi ui(*fx.state);
    ui.window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ui.window));

    QQuickItem* focused = ui.window->activeFocusItem();
    for (QQuickItem* item = focused; item; item = item->parentItem())
        EXPECT_TRUE(item->isVisible()) << "focus rests in a hidden " << qPrintable(focused->objectName());

    // Let the start settle, then watch a still window for longer than a caret's blink.
    ui.window->grabWindow();
    int frames = 0;
    QObject::connect(ui.window, &QQuickWindow::frameSwapped, [&] { ++frames; });
    QTest::qWait(400);
    frames = 0;
    QTest::qWait(1500);
    EXPECT_EQ(frames, 0);

    QTest::keyClick(ui.window, Qt::Key_A);
    QTest::keyClick(ui.window, Qt::Key_B);
    // Nowhere: not into a dialog's field (the dialogs are made when they first open), not into
    // the lyrics.
    if (QQuickItem* name = ui.find(QStringLiteral("dialog-name-input"))) {
        EXPECT_EQ(name->property("text").toString(), QString());
    }
    EXPECT_EQ(activeSong(fx.state->library()).lyrics, "春眠不觉晓");
}
