// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The lyrics field shows a song's lyrics without ever changing them; only the user's typing does.
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include "app/state/song_list_controller.hpp"
#include "core/library/library_ops.hpp"
#include "support/eventually.hpp"
#include "support/test_support.hpp"
#include "tests/shared/library_fixture.hpp"

using namespace cantiva;
using namespace cantiva::testing;

namespace {

// Lyrics with every character a text field likes to rewrite: CR LF, CR, no-break space, and the
// line and paragraph separators.
const std::string kLyrics = "一\r\n二\u00a0三\u2028四\u2029五\r六";
const std::string kAnnotations = R"([{"id":"m","type":"mark","text":"延","keys":["0-0"]}])";

std::string document() {
    Song a;
    a.id = "s1";
    a.name = "甲";
    a.lyrics = kLyrics;
    a.createdAt = a.updatedAt = 1;
    Song b = a;
    b.id = "s2";
    b.name = "乙";
    b.lyrics = "别的";
    LibraryState state{{a, b}, "s1"};
    std::string text = serializeLibrary(state);
    const std::string empty = R"("annotations":[])";
    text.replace(text.find(empty), empty.size(), R"("annotations":)" + kAnnotations);
    return text;
}

} // namespace

TEST(LyricsField, ShowingASongKeepsItsLyricsAndAnnotationsByteForByte) {
    const std::string original = document();
    AppFixture fx(original);
    LoadedUi ui(*fx.state, {1280, 900});
    ASSERT_TRUE(ui.window);
    fx.state->saveInitial();
    EXPECT_EQ(fx.storedDocument(), original);

    // Away to the other song and back: shown twice more, still untouched.
    SongListController songs(*fx.state);
    songs.select(QStringLiteral("s2"));
    songs.select(QStringLiteral("s1"));
    EXPECT_EQ(activeSong(fx.state->library()).lyrics, kLyrics);
    EXPECT_EQ(activeSong(fx.state->library()).annotations.size(), 1u);
    EXPECT_EQ(fx.storedDocument(), original);

    // The user's edit: line breaks become LF, the no-break space stays what it is.
    auto* area = ui.find(QStringLiteral("lyrics-textarea"));
    ASSERT_TRUE(area);
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.centreOf(area));
    QTest::keyClick(ui.window, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(ui.window, Qt::Key_X);
    EXPECT_EQ(activeSong(fx.state->library()).lyrics, "一\n二\u00a0三\n四\n五\n六x");
    EXPECT_TRUE(activeSong(fx.state->library()).annotations.empty());
}

// A right-click on a text field opens the usual menu; 全选 selects the text, and in the lyrics field
// 撤销 takes the library's last step back.
TEST(LyricsField, RightClickOpensTheTextMenu) {
    AppFixture app(document());
    LoadedUi ui(*app.state, {1280, 900});
    ASSERT_TRUE(ui.window);
    app.state->saveInitial();
    auto* area = ui.find(QStringLiteral("lyrics-textarea"));
    ASSERT_TRUE(area);
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.centreOf(area));
    QTest::keyClick(ui.window, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(ui.window, Qt::Key_X);
    QTest::mouseClick(ui.window, Qt::RightButton, {}, ui.centreOf(area));
    QCoreApplication::processEvents();
    QObject* menu = area->findChild<QObject*>(QStringLiteral("text-context-menu"));
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->property("visible").toBool());
    QStringList texts;
    QObject* undo = nullptr;
    QObject* selectAll = nullptr;
    for (int i = 0; i < menu->property("count").toInt(); ++i) {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, i));
        if (!item || item->property("text").toString().isEmpty())
            continue;
        texts << item->property("text").toString();
        if (texts.back() == QStringLiteral("全选"))
            selectAll = item->property("action").value<QObject*>();
        if (texts.back() == QStringLiteral("撤销"))
            undo = item->property("action").value<QObject*>();
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("撤销"), QStringLiteral("重做"), QStringLiteral("剪切"),
                                  QStringLiteral("复制"), QStringLiteral("粘贴"), QStringLiteral("全选")}));
    ASSERT_TRUE(selectAll && undo);
    QMetaObject::invokeMethod(selectAll, "trigger");
    QCoreApplication::processEvents();
    EXPECT_EQ(area->property("selectedText").toString(), area->property("text").toString());

    QTest::mouseClick(ui.window, Qt::RightButton, {}, ui.centreOf(area));
    QCoreApplication::processEvents();
    QMetaObject::invokeMethod(undo, "trigger");
    QCoreApplication::processEvents();
    EXPECT_EQ(app.storedDocument(), document()); // the typed key and the emptied annotations, back
}

// Right-clicks the field and triggers the menu entry named `entry`; false when it is missing or
// disabled.
bool fromTextMenu(LoadedUi& ui, QQuickItem* field, const QString& entry) {
    QTest::mouseClick(ui.window, Qt::RightButton, {}, ui.centreOf(field));
    QCoreApplication::processEvents();
    QObject* menu = field->findChild<QObject*>(QStringLiteral("text-context-menu"));
    if (!menu || !menu->property("visible").toBool())
        return false;
    for (int i = 0; i < menu->property("count").toInt(); ++i) {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, i));
        if (item && item->property("text").toString() == entry && item->isEnabled()) {
            QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.centreOf(item));
            QCoreApplication::processEvents();
            return true;
        }
    }
    return false;
}

// The menu's entries act as their keys do, one after another, and the field keeps the keyboard.
TEST(LyricsField, TextMenuEntriesFollowOneAnotherAndKeepTheKeyboard) {
    AppFixture fx(oneSongLibrary("春眠"));
    LoadedUi ui(*fx.state, {1280, 900});
    ASSERT_TRUE(ui.window);
    auto* area = ui.find(QStringLiteral("lyrics-textarea"));
    ASSERT_TRUE(area);
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.centreOf(area));

    ASSERT_TRUE(fromTextMenu(ui, area, QStringLiteral("全选")));
    EXPECT_TRUE(area->hasActiveFocus());
    ASSERT_TRUE(fromTextMenu(ui, area, QStringLiteral("复制")));
    ASSERT_TRUE(fromTextMenu(ui, area, QStringLiteral("剪切")));
    EXPECT_EQ(activeSong(fx.state->library()).lyrics, "");
    ASSERT_TRUE(fromTextMenu(ui, area, QStringLiteral("粘贴")));
    ASSERT_TRUE(fromTextMenu(ui, area, QStringLiteral("粘贴")));
    EXPECT_EQ(activeSong(fx.state->library()).lyrics, "春眠春眠");
    // Pasted over a selection, the text replaces it.
    ASSERT_TRUE(fromTextMenu(ui, area, QStringLiteral("全选")));
    ASSERT_TRUE(fromTextMenu(ui, area, QStringLiteral("粘贴")));
    EXPECT_EQ(activeSong(fx.state->library()).lyrics, "春眠");
    // Typing after a menu entry goes into the field.
    QTest::keyClick(ui.window, Qt::Key_X);
    EXPECT_EQ(activeSong(fx.state->library()).lyrics, "春眠x");
    // And after the menu is closed with Escape.
    QTest::mouseClick(ui.window, Qt::RightButton, {}, ui.centreOf(area));
    QCoreApplication::processEvents();
    QTest::keyClick(ui.window, Qt::Key_Escape);
    ASSERT_EVENTUALLY(area->hasActiveFocus());
    QTest::keyClick(ui.window, Qt::Key_Y);
    EXPECT_EQ(activeSong(fx.state->library()).lyrics, "春眠xy");
}

// A focused multi-line field shows the 4 px ring outside its box, as the one-line fields do: in
// the page's lyrics panel and in the add dialog.
TEST(LyricsField, AFocusedMultiLineFieldShowsItsRing) {
    AppFixture fx(oneSongLibrary("春眠"));
    LoadedUi ui(*fx.state, {1280, 900});
    ASSERT_TRUE(ui.window);
    const auto ringSide = [&](QQuickItem* field) {
        const QImage shot = ui.window->grabWindow();
        const QPointF left = field->mapToScene(QPointF(-2, field->height() / 2));
        return shot.pixelColor(left.toPoint());
    };
    for (const char* name : {"lyrics-textarea", "dialog-lyrics-textarea"}) {
        if (std::string(name) == "dialog-lyrics-textarea")
            QTest::mouseClick(ui.window, Qt::LeftButton, {},
                              ui.centreOf(ui.find(QStringLiteral("add-song-button"))));
        QQuickItem* field = ui.find(QString::fromLatin1(name));
        ASSERT_TRUE(field) << name;
        ASSERT_EVENTUALLY(field->isVisible() && field->opacity() == 1);
        const QColor idle = ringSide(field);
        QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.centreOf(field));
        ASSERT_TRUE(field->hasActiveFocus()) << name;
        // The ring fades in: indigo over what lay there.
        ASSERT_EVENTUALLY(ringSide(field).blue() - ringSide(field).red() > idle.blue() - idle.red() + 10);
    }
}

// A song without lyrics: the field's first change is the user's first key, and it counts.
TEST(LyricsField, TheFirstKeyIntoEmptyLyricsIsAnEdit) {
    Song song;
    song.id = "s1";
    song.name = "甲";
    song.createdAt = song.updatedAt = 1;
    AppFixture fx(serializeLibrary(LibraryState{{song}, "s1"}));
    LoadedUi ui(*fx.state, {1280, 900});
    ASSERT_TRUE(ui.window);
    auto* area = ui.find(QStringLiteral("lyrics-textarea"));
    ASSERT_TRUE(area);
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.centreOf(area));
    QTest::keyClick(ui.window, Qt::Key_X);
    EXPECT_EQ(activeSong(fx.state->library()).lyrics, "x");
}

// Long lyrics (far past the size at which the field draws only the lines in view) are drawn at
// once, again after the caret goes to the end, and again back at the top.
TEST(LyricsField, LongLyricsAreAlwaysDrawn) {
    std::string lyrics;
    while (lyrics.size() < 900 * 1024)
        lyrics += "春眠不觉晓处处闻啼鸟夜来风雨声花落知多少\n";
    AppFixture fx(oneSongLibrary(lyrics));
    LoadedUi ui(*fx.state, {1280, 900});
    auto* field = ui.find(QStringLiteral("lyrics-textarea"));
    ASSERT_TRUE(field);
    // Dark pixels of text inside the field's box.
    const auto inkInField = [&] {
        const QImage shot = ui.window->grabWindow();
        const QRect box =
            QRectF(field->mapToScene({0, 0}), field->size()).toRect().adjusted(20, 20, -20, -20);
        int ink = 0;
        for (int y = box.top(); y < box.bottom(); y += 2)
            for (int x = box.left(); x < box.right(); x += 2)
                if (qGray(shot.pixel(x, y)) < 120)
                    ++ink;
        return ink;
    };
    EXPECT_GT(inkInField(), 50);
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.centreOf(field));
    EXPECT_GT(inkInField(), 50);
    QTest::keyClick(ui.window, Qt::Key_End, Qt::ControlModifier);
    QTest::qWait(50);
    EXPECT_GT(inkInField(), 50);
    QTest::keyClick(ui.window, Qt::Key_Home, Qt::ControlModifier);
    QTest::qWait(50);
    EXPECT_GT(inkInField(), 50);
}
