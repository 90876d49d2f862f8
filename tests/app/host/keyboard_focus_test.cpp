// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Keyboard focus across the page: Tab order, Tab leaving a multi-line field, a press on the page
// taking the focus from a field, and the visible focus of keyboard-reached controls.
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include "support/eventually.hpp"
#include "support/test_support.hpp"
#include "tests/shared/library_fixture.hpp"

using namespace cantiva;
using namespace cantiva::testing;

namespace {

const std::string kTwoSongs = LibraryFixture{{{"A", "甲", "一二"}, {"B", "乙", "三四"}}, "A"}.json();

QString focusedName(const LoadedUi& ui) {
    QQuickItem* item = ui.window->activeFocusItem();
    return item ? item->objectName() : QString();
}

void press(LoadedUi& ui, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(ui.window, key, modifiers);
    QCoreApplication::processEvents();
}

} // namespace

TEST(KeyboardFocus, TabWalksThePageInOrderAndShiftTabWalksBack) {
    AppFixture app(kTwoSongs);
    LoadedUi ui(*app.state);
    QStringList order;
    for (int i = 0; i < 9; ++i) {
        press(ui, Qt::Key_Tab);
        order << focusedName(ui);
    }
    // Two songs: no search field until the find key asks for it.
    EXPECT_EQ(order,
              (QStringList{QStringLiteral("add-song-button"), QStringLiteral("song-main-button"),
                           QStringLiteral("song-more-button"), QStringLiteral("song-main-button"),
                           QStringLiteral("song-more-button"), QStringLiteral("lyrics-textarea"),
                           QStringLiteral("song-reading-button"), QStringLiteral("preview-export-button"),
                           QStringLiteral("add-song-button")}));
    // Tab in the lyrics field moved on without typing into it; Shift+Tab comes back to it.
    EXPECT_EQ(ui.find(QStringLiteral("lyrics-textarea"))->property("text").toString(),
              QStringLiteral("一二"));
    for (int i = 0; i < 3; ++i)
        press(ui, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(ui), QStringLiteral("lyrics-textarea"));
    press(ui, Qt::Key_Tab);
    EXPECT_EQ(focusedName(ui), QStringLiteral("song-reading-button"));
    EXPECT_EQ(ui.find(QStringLiteral("lyrics-textarea"))->property("text").toString(),
              QStringLiteral("一二"));

    // Reached by the keyboard, a button shows that it has the focus; Space presses it.
    QQuickItem* button = ui.window->activeFocusItem();
    EXPECT_TRUE(button->property("visualFocus").toBool());
    for (int i = 0; i < 3; ++i)
        press(ui, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(ui), QStringLiteral("song-main-button"));
    press(ui, Qt::Key_Space);
    EXPECT_EQ(app.state->property("activeSongId").toString(), QStringLiteral("B"));

    // Return presses a focused page button as Space does: "+ 添加歌曲" opens its dialog.
    for (int i = 0; i < 10 && focusedName(ui) != QStringLiteral("add-song-button"); ++i)
        press(ui, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(focusedName(ui), QStringLiteral("add-song-button"));
    press(ui, Qt::Key_Return);
    EXPECT_TRUE(ui.findShown(QStringLiteral("song-dialog")));
}

TEST(KeyboardFocus, APressOnAnEmptyPartOfThePageTakesTheFocusFromAField) {
    AppFixture app(kTwoSongs);
    LoadedUi ui(*app.state);
    QQuickItem* lyrics = ui.find(QStringLiteral("lyrics-textarea"));
    ASSERT_NE(lyrics, nullptr);
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.centreOf(lyrics));
    ASSERT_TRUE(lyrics->hasActiveFocus());
    QTest::mouseClick(ui.window, Qt::LeftButton, {},
                      ui.centreOf(ui.find(QStringLiteral("main-header"))) + QPoint(400, 0));
    EXPECT_FALSE(lyrics->hasActiveFocus());
}

// An open dialog keeps the keyboard: Tab and Shift+Tab go round its controls and never reach the
// page behind the mask; Return presses the focused button.
TEST(KeyboardFocus, TabStaysInsideAnOpenDialogAndReturnPressesTheFocusedButton) {
    AppFixture app(kTwoSongs);
    LoadedUi ui(*app.state);
    app.state->saveInitial();
    const auto before = app.storedDocument();
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.centreOf(ui.find(QStringLiteral("add-song-button"))));
    QCoreApplication::processEvents();
    QQuickItem* dialog = ui.find(QStringLiteral("song-dialog"));
    ASSERT_TRUE(dialog && dialog->isVisible());
    const auto inDialog = [&] {
        for (QQuickItem* i = ui.window->activeFocusItem(); i; i = i->parentItem())
            if (i == dialog)
                return true;
        return false;
    };
    QStringList seen;
    for (int i = 0; i < 8; ++i) {
        press(ui, Qt::Key_Tab);
        EXPECT_TRUE(inDialog()) << "Tab " << i << " reached " << focusedName(ui).toStdString();
        seen << focusedName(ui);
    }
    EXPECT_TRUE(seen.contains(QStringLiteral("song-dialog-cancel")));
    EXPECT_TRUE(seen.contains(QStringLiteral("dialog-name-input")));
    QStringList seenBack;
    for (int i = 0; i < 8; ++i) {
        press(ui, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(inDialog()) << "Shift+Tab " << i << " reached " << focusedName(ui).toStdString();
        seenBack << focusedName(ui);
    }
    // Shift+Tab goes round the same controls as Tab, never sticking on "×".
    seenBack.removeDuplicates();
    QStringList seenOnce = seen;
    seenOnce.removeDuplicates();
    EXPECT_EQ(seenBack.size(), seenOnce.size()) << seenBack.join(u' ').toStdString();
    while (focusedName(ui) != QStringLiteral("song-dialog-cancel") && seen.size() < 30) {
        press(ui, Qt::Key_Tab);
        seen << focusedName(ui);
    }
    press(ui, Qt::Key_Return);
    EXPECT_EQ(ui.findShown(QStringLiteral("song-dialog")), nullptr);
    EXPECT_EQ(app.storedDocument(), before);
    EXPECT_EQ(focusedName(ui), QStringLiteral("add-song-button")); // back where it was
}
