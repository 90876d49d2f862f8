// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCoreApplication>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include "support/eventually.hpp"
#include "support/lyrics_board_probe.hpp"
#include "support/test_support.hpp"
#include "tests/shared/library_fixture.hpp"

using namespace cantiva;
using namespace cantiva::testing;

// Loads the whole window over an in-process app state and checks parts that only work together:
// the song name bound to the state, the floating menu placed from a board cell, and the page moved
// by its scroll bar. Items are found by object name and driven with mouse events in window
// coordinates, so item rectangles are mapped to the scene first.
TEST(UiSmoke, MainWindowShowsTheActiveSongName) {
    AppFixture app;
    LoadedUi ui(*app.state);
    ASSERT_NE(ui.window, nullptr);
    EXPECT_EQ(ui.window->objectName(), QStringLiteral("main"));
    EXPECT_EQ(ui.window->title(), QStringLiteral("Cantiva"));
    QQuickItem* name = ui.find(QStringLiteral("current-song-name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString(), app.state->activeSongName());
}

// The whole window together: a click on a board character places the floating menu beside it in
// page coordinates, so the menu follows the page when it scrolls.
TEST(UiSmoke, FloatingMenuStandsBesideTheCellAndScrollsWithThePage) {
    AppFixture app;
    LoadedUi ui(*app.state, {1536, 700});
    auto* board = qobject_cast<LyricsBoard*>(ui.find(QStringLiteral("lyrics-board")));
    auto* page = ui.find(QStringLiteral("page"));
    ASSERT_TRUE(board && page);
    const QRectF cell = LyricsBoardProbe{*board}.cellRect(QStringLiteral("0-0"));
    ASSERT_FALSE(cell.isEmpty());
    const QRectF sceneCell = board->mapRectToScene(cell);
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, sceneCell.center().toPoint());
    // The menu is looked up again on each try, since it may not exist until the click has been
    // handled.
    ASSERT_EVENTUALLY(ui.find(QStringLiteral("floating-menu")) &&
                      ui.find(QStringLiteral("floating-menu"))->isVisible());
    QQuickItem* menu = ui.find(QStringLiteral("floating-menu"));
    const QPointF before = menu->mapToScene(QPointF(0, 0));
    // The menu starts 8 px right of the cell and 44 px above its top: a cell ending at x 300 with
    // its top at 200 puts it at (308, 156), and scrolling by 100 moves it to y 56.
    EXPECT_NEAR(before.x(), sceneCell.right() + 8, 0.5);
    EXPECT_NEAR(before.y(), sceneCell.top() - 44, 0.5);
    page->setProperty("contentY", 100);
    QCoreApplication::processEvents();
    EXPECT_NEAR(menu->mapToScene(QPointF(0, 0)).y(), before.y() - 100, 0.5);
}

// Dragging the page's scroll bar leaves the page on a whole pixel: 1px borders stay sharp.
TEST(UiSmoke, DraggingThePageScrollBarRestsOnWholePixels) {
    std::string lyrics;
    for (int i = 0; i < 120; ++i)
        lyrics += (i ? "\n" : "") + std::string("一二三四五六七八九十");
    AppFixture app(LibraryFixture{{{"A", "甲", lyrics}}, "A"}.json());
    LoadedUi ui(*app.state, {1280, 700});
    ASSERT_TRUE(ui.window);
    QQuickItem* page = ui.find(QStringLiteral("page"));
    QQuickItem* bar = ui.find(QStringLiteral("page-scrollbar-vertical"));
    ASSERT_TRUE(page && bar);
    // Without a page this much longer than its view, the drag below would have little to scroll.
    ASSERT_GT(page->property("contentHeight").toReal(), 3 * page->height());
    // A point 20 px below the bar's top, where the handle lies while the page is at its start: for
    // a bar 600 px high, the centre at 300 less 280.
    const QPoint grip = ui.centreOf(bar) - QPoint(0, bar->height() / 2 - 20);
    QTest::mousePress(ui.window, Qt::LeftButton, {}, grip);
    for (int dy = 7; dy <= 70; dy += 7)
        QTest::mouseMove(ui.window, grip + QPoint(0, dy));
    QTest::mouseRelease(ui.window, Qt::LeftButton, {}, grip + QPoint(0, 70));
    QCoreApplication::processEvents();
    const qreal y = page->property("contentY").toReal();
    // Position 0 is whole as well, so the drag must first be shown to have moved the page.
    EXPECT_GT(y, 0);
    EXPECT_EQ(y, std::round(y));
}
