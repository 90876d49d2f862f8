#include <QCoreApplication>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include "support/test_support.hpp"

using namespace cantiva;
using namespace cantiva::testing;

TEST(UiSmoke, MainWindowShowsTheActiveSongName) {
    AppFixture app;
    LoadedUi ui(*app.state);
    ASSERT_NE(ui.window, nullptr);
    EXPECT_EQ(ui.window->objectName(), "main");
    EXPECT_EQ(ui.window->title(), "Cantiva");
    QQuickItem* name = ui.find("current-song-name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString(), app.state->activeSongName());
}

// The whole window together: a click on a board character places the floating menu beside it in
// page coordinates, so the menu follows the page when it scrolls.
TEST(UiSmoke, FloatingMenuStandsBesideTheCellAndScrollsWithThePage) {
    AppFixture app;
    LoadedUi ui(*app.state, {1536, 700});
    auto* board = ui.find("lyrics-board");
    auto* page = ui.find("page");
    ASSERT_TRUE(board && page);
    QRectF cell;
    QMetaObject::invokeMethod(board, "cellRect", Q_RETURN_ARG(QRectF, cell),
                              Q_ARG(QString, QStringLiteral("0-0")));
    ASSERT_FALSE(cell.isEmpty());
    const QRectF sceneCell = board->mapRectToScene(cell);
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, sceneCell.center().toPoint());
    QTRY_VERIFY(ui.find("floating-menu") && ui.find("floating-menu")->isVisible());
    QQuickItem* menu = ui.find("floating-menu");
    const QPointF before = menu->mapToScene(QPointF(0, 0));
    EXPECT_NEAR(before.x(), sceneCell.right() + 8, 0.5);
    EXPECT_NEAR(before.y(), sceneCell.top() - 44, 0.5);
    page->setProperty("contentY", 100);
    QCoreApplication::processEvents();
    EXPECT_NEAR(menu->mapToScene(QPointF(0, 0)).y(), before.y() - 100, 0.5);
}
