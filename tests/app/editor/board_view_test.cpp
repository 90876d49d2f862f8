// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The board and the lyrics field in the whole window: what is painted after annotations go,
// reaching the end of a line wider than the window, and a field that keeps its height.
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "app/board/lyrics_board.hpp"
#include "core/library/library_ops.hpp"
#include "support/eventually.hpp"
#include "support/lyrics_board_probe.hpp"
#include "support/test_support.hpp"
#include "tests/shared/library_fixture.hpp"

using namespace cantiva;
using namespace cantiva::testing;

namespace {

LyricsBoard* boardOf(const LoadedUi& ui) {
    return ui.find<LyricsBoard>(QStringLiteral("lyrics-board"));
}

QPoint cellCentre(const LoadedUi& ui, const QString& key) {
    LyricsBoard* board = boardOf(ui);
    return board->mapRectToScene(LyricsBoardProbe{*board}.cellRect(key)).center().toPoint();
}

// The board's part of a grab of the window.
QImage boardPicture(const LoadedUi& ui) {
    LyricsBoard* board = boardOf(ui);
    const QRect area = board->mapRectToScene(QRectF(0, 0, board->width(), board->height())).toAlignedRect() &
                       QRect(QPoint(0, 0), ui.window->size());
    return ui.window->grabWindow().copy(area);
}

} // namespace

// Each way annotations leave the board; the picture must equal that of a board built afresh
// for the same song (no bracket pieces or glyphs left behind in any cell).
TEST(BoardView, AfterAnnotationsGoTheBoardLooksFreshlyBuilt) {
    const std::string annotations = R"([{"id":"m","type":"mark","text":"延","keys":["0-1","0-2","0-3"]},
        {"id":"n","type":"note","text":"轻声","keys":["0-2","0-3"]},
        {"id":"k","type":"mark","text":"换气","keys":["1-0"]}])";
    const struct {
        const char* name;
        std::function<void(LoadedUi&)> remove;
    } cases[] = {
        {"menu, marks",
         [](LoadedUi& ui) {
             QTest::mouseClick(ui.window, Qt::LeftButton, {}, cellCentre(ui, QStringLiteral("0-2")));
             ASSERT_EVENTUALLY(
                 ui.findShownByText(QStringLiteral("floating-danger-button"), QStringLiteral("删除标注")));
             QTest::mouseClick(ui.window, Qt::LeftButton, {},
                               ui.centreOf(ui.findShownByText(QStringLiteral("floating-danger-button"),
                                                              QStringLiteral("删除标注"))));
         }},
        {"menu, notes",
         [](LoadedUi& ui) {
             QTest::mouseClick(ui.window, Qt::LeftButton, {}, cellCentre(ui, QStringLiteral("0-3")));
             ASSERT_EVENTUALLY(
                 ui.findShownByText(QStringLiteral("floating-danger-button"), QStringLiteral("删除备注")));
             QTest::mouseClick(ui.window, Qt::LeftButton, {},
                               ui.centreOf(ui.findShownByText(QStringLiteral("floating-danger-button"),
                                                              QStringLiteral("删除备注"))));
         }},
        {"list, with a selection showing",
         [](LoadedUi& ui) {
             QTest::mouseClick(ui.window, Qt::LeftButton, {}, cellCentre(ui, QStringLiteral("0-1")));
             ASSERT_EVENTUALLY(ui.findShown(QStringLiteral("floating-menu")));
             auto* remove = ui.find(QStringLiteral("annotation-delete-button"));
             auto* page = qobject_cast<QQuickItem*>(ui.find(QStringLiteral("page")));
             page->setProperty("contentY",
                               remove->mapToItem(page->childItems().front(), QPointF(0, 0)).y() - 200);
             QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.centreOf(remove));
             page->setProperty("contentY", 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture fx(oneSongLibrary("春眠不觉晓\n处处闻啼鸟", annotations));
        LoadedUi ui(*fx.state);
        ASSERT_TRUE(boardOf(ui));
        boardPicture(ui); // painted once with every annotation
        c.remove(ui);
        ASSERT_LT(activeSong(fx.state->library()).annotations.size(), 3u);
        QTest::mouseMove(ui.window, QPoint(5, 5)); // no hover left on the board

        LoadedUi fresh(*fx.state);
        QTest::mouseMove(fresh.window, QPoint(5, 5));
        ASSERT_EVENTUALLY(boardPicture(ui) == boardPicture(fresh));
    }
}

// A line wider than the window: the page scrolls sideways (wheel) until its last cell shows, and
// that cell takes a press; the sidebar keeps its width.
TEST(BoardView, WideLineScrollsIntoReachAndItsLastCellTakesAPress) {
    std::string line;
    for (int i = 0; i < 76; ++i)
        line += i % 2 ? "声" : "春";
    AppFixture fx(oneSongLibrary(line));
    LoadedUi ui(*fx.state, {1280, 800});
    auto* page = ui.find(QStringLiteral("page"));
    auto* board = boardOf(ui);
    ASSERT_TRUE(page && board);
    ASSERT_GT(cellCentre(ui, QStringLiteral("0-75")).x(), ui.window->width());
    EXPECT_EQ(ui.find(QStringLiteral("sidebar"))->width(), 292);

    // A sideways wheel turn, then the wheel with Shift held.
    const auto scrollToEnd = [&](QPoint turn, Qt::KeyboardModifiers modifiers) {
        page->setProperty("contentX", 0);
        for (int i = 0; i < 100 && cellCentre(ui, QStringLiteral("0-75")).x() > ui.window->width() - 40;
             ++i) {
            QWheelEvent wheel(QPointF(800, 400), QPointF(800, 400), QPoint(), turn, Qt::NoButton, modifiers,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(ui.window, &wheel);
        }
        return cellCentre(ui, QStringLiteral("0-75")).x() < ui.window->width();
    };
    EXPECT_TRUE(scrollToEnd(QPoint(0, -120), Qt::ShiftModifier));
    ASSERT_TRUE(scrollToEnd(QPoint(-120, 0), Qt::NoModifier));
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, cellCentre(ui, QStringLiteral("0-75")));
    EXPECT_EQ(fx.state->selection().selectedKeys, std::vector<std::string>{"0-75"});
    // Scrolled as far as it goes, the board's right padding ends at the window's edge.
    for (int i = 0; i < 40; ++i) {
        QWheelEvent wheel(QPointF(800, 400), QPointF(800, 400), QPoint(), QPoint(-120, 0), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(ui.window, &wheel);
    }
    EXPECT_NEAR(board->mapToScene(QPointF(board->contentRight(), 0)).x(), ui.window->width(), 1.0);
}

// Forty lines stay inside the field's 170 px; the caret at the end scrolls into view inside it.
TEST(BoardView, LyricsFieldKeepsItsHeightAndScrollsInside) {
    std::string lyrics;
    for (int i = 0; i < 40; ++i)
        lyrics += (i ? "\n" : "") + std::string("第") + std::to_string(i) + "行";
    AppFixture fx(oneSongLibrary(lyrics));
    LoadedUi ui(*fx.state);
    auto* field = ui.find(QStringLiteral("lyrics-textarea"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->height(), 170);
    EXPECT_GT(field->property("contentHeight").toReal(), 1000);

    QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.centreOf(field));
    QTest::keyClick(ui.window, Qt::Key_End, Qt::ControlModifier);
    const QRectF caret = field->property("cursorRectangle").toRectF();
    EXPECT_GE(caret.top(), 0);
    EXPECT_LE(caret.bottom(), field->height());
    EXPECT_EQ(field->height(), 170);
}

// A long song paints only the rows near the window, before and after scrolling to its end.
TEST(BoardView, OnlyRowsNearTheWindowArePainted) {
    std::string lyrics;
    for (int i = 0; i < 250; ++i)
        lyrics += (i ? "\n" : "") + std::string("春眠不觉晓处处闻啼鸟夜来风雨声花落知多少");
    AppFixture fx(oneSongLibrary(lyrics));
    LoadedUi ui(*fx.state, {1280, 800});
    auto* board = boardOf(ui);
    auto* page = ui.find(QStringLiteral("page"));
    ASSERT_TRUE(board && page);
    ui.window->grabWindow();
    const std::size_t atTop = LyricsBoardProbe{*board}.tileCount();
    EXPECT_GT(atTop, 0u);
    EXPECT_LT(atTop, 60u); // 250 rows of two strips each would be 500

    page->setProperty("contentY", page->property("contentHeight").toReal() - page->height());
    ui.window->grabWindow();
    EXPECT_LT(LyricsBoardProbe{*board}.tileCount(), 60u);
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, cellCentre(ui, QStringLiteral("249-3")));
    EXPECT_EQ(fx.state->selection().selectedKeys, std::vector<std::string>{"249-3"});
}

// The window's bottom edge belongs to the page when it does not overflow sideways: a press on a
// board cell in the last 10 px selects it (no hidden scroll bar takes it).
TEST(BoardView, ACellAtTheWindowsBottomEdgeTakesAPress) {
    std::string lyrics;
    for (int i = 0; i < 30; ++i)
        lyrics += "春眠不觉晓\n";
    AppFixture fx(oneSongLibrary(lyrics));
    LoadedUi ui(*fx.state, {1280, 800});
    ASSERT_TRUE(boardOf(ui));
    auto* page = ui.find(QStringLiteral("page"));
    const QRectF cell =
        boardOf(ui)->mapRectToScene(LyricsBoardProbe{*boardOf(ui)}.cellRect(QStringLiteral("5-2")));
    // Scroll so that the cell's lower half lies in the window's last 10 px.
    page->setProperty("contentY", page->property("contentY").toDouble() + cell.bottom() - 800 + 4);
    QCoreApplication::processEvents();
    const QRectF moved =
        boardOf(ui)->mapRectToScene(LyricsBoardProbe{*boardOf(ui)}.cellRect(QStringLiteral("5-2")));
    ASSERT_GE(moved.bottom(), 795);
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, QPoint(qRound(moved.center().x()), 795));
    ASSERT_EVENTUALLY(!fx.state->selection().empty());
}
