// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The search field above the song list, driven through the real window with a long library.
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include "app/state/song_list_controller.hpp"
#include "support/test_support.hpp"
#include "tests/shared/library_fixture.hpp"

using namespace cantiva;
using namespace cantiva::testing;

namespace {

// 300 songs "歌曲i" with the same lyrics, but for a few that the searches below find.
std::string library() {
    LibraryFixture library{{}, "s0"};
    for (int i = 0; i < 300; ++i) {
        std::string name = "歌曲" + std::to_string(i);
        std::string lyrics = "春眠不觉晓";
        if (i == 5)
            lyrics = "夜来风雨声\n花落知多少";
        if (i == 120)
            name = "Ｆｅｎｇ  Yu 风雨";
        if (i == 299)
            lyrics = "风雨";
        library.songs.push_back({"s" + std::to_string(i), name, lyrics});
    }
    return library.json();
}

struct SearchUi {
    SearchUi(AppFixture& app, QSize size) : ui(*app.state, size) { settle(); }
    LoadedUi ui;

    void settle() {
        QCoreApplication::processEvents();
        ui.window->grabWindow();
    }
    void type(const QString& text) {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, ui.window, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        settle();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(ui.window, k, modifiers);
        settle();
    }
    void click(QQuickItem* target) {
        ASSERT_TRUE(target && target->isVisible());
        QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.centreOf(target));
        settle();
    }
    QQuickItem* field() const { return ui.find(QStringLiteral("song-search")); }
    QList<QQuickItem*> songs() const { return ui.shownTopToBottom(QStringLiteral("song-item-wrap")); }
    QStringList shownIds() const {
        QStringList ids;
        for (QQuickItem* item : songs())
            ids << item->property("songId").toString();
        return ids;
    }
    int rows() const { return ui.find(QStringLiteral("song-list"))->property("count").toInt(); }
    bool shown(const char* name) const {
        QQuickItem* item = ui.find(QLatin1String(name));
        return item && item->isVisible();
    }
    bool handlesShown() const { return !ui.findAllShown(QStringLiteral("song-drag-handle")).isEmpty(); }
};

} // namespace

TEST(SongSearchWindow, FiltersTheListWhileTheFieldHoldsText) {
    AppFixture app(library());
    SearchUi s(app, {1536, 864});
    ASSERT_TRUE(s.field());
    EXPECT_EQ(s.field()->property("placeholderText").toString(), QStringLiteral("搜索歌名或歌词"));
    EXPECT_EQ(s.rows(), 300);
    EXPECT_FALSE(s.shown("song-search-clear"));

    s.key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(s.field()->hasActiveFocus());

    // The name match first, then the lyrics matches in library order; the active song stays.
    s.type(QStringLiteral("风雨"));
    EXPECT_EQ(s.shownIds(),
              (QStringList{QStringLiteral("s120"), QStringLiteral("s5"), QStringLiteral("s299")}));
    EXPECT_TRUE(s.shown("song-search-clear"));
    EXPECT_FALSE(s.shown("song-search-empty"));
    EXPECT_FALSE(s.handlesShown());
    EXPECT_EQ(app.state->activeSongId(), QStringLiteral("s0"));

    // No drag starts on a found song; a click makes it active.
    QQuickItem* found = s.songs().at(1);
    const QPoint from = s.ui.centreOf(found);
    QTest::mousePress(s.ui.window, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(s.ui.window, from + QPoint(0, 12 * step));
    auto* list = s.ui.engine.findChild<SongListController*>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->draggingSongId(), QString());
    QTest::mouseRelease(s.ui.window, Qt::LeftButton, {}, from + QPoint(0, 72));
    s.settle();
    EXPECT_EQ(s.shownIds(),
              (QStringList{QStringLiteral("s120"), QStringLiteral("s5"), QStringLiteral("s299")}));
    s.click(s.songs().at(1));
    EXPECT_EQ(app.state->activeSongId(), QStringLiteral("s5"));

    s.click(s.field());
    s.key(Qt::Key_End);
    s.type(QStringLiteral("x"));
    EXPECT_EQ(s.rows(), 0);
    ASSERT_TRUE(s.shown("song-search-empty"));
    EXPECT_EQ(s.ui.find(QStringLiteral("song-search-empty"))->property("text").toString(),
              QStringLiteral("没有找到匹配的歌曲"));

    // Escape empties the field: every song again, only those near the window made.
    s.key(Qt::Key_Escape);
    EXPECT_EQ(s.field()->property("text").toString(), QString());
    EXPECT_EQ(s.rows(), 300);
    EXPECT_LT(s.songs().size(), 40);
    EXPECT_TRUE(s.handlesShown());
    EXPECT_FALSE(s.shown("song-search-empty"));

    // Case, width and white space do not count; "×" empties the field and leaves the focus in it.
    s.type(QStringLiteral("feng yu"));
    EXPECT_EQ(s.shownIds(), QStringList{QStringLiteral("s120")});
    s.click(s.ui.find(QStringLiteral("song-search-clear")));
    EXPECT_EQ(s.field()->property("text").toString(), QString());
    EXPECT_EQ(s.rows(), 300);
    EXPECT_TRUE(s.field()->hasActiveFocus());
    EXPECT_EQ(app.state->activeSongId(), QStringLiteral("s5"));

    // Letters also find a name by its pinyin.
    s.type(QStringLiteral("fy"));
    EXPECT_EQ(s.shownIds(), QStringList{QStringLiteral("s120")});
}

TEST(SongSearchWindow, NarrowFindKeyBringsTheFieldAboveTheListIntoSight) {
    AppFixture app(library());
    SearchUi s(app, {800, 700});
    QQuickItem* page = s.ui.find(QStringLiteral("page"));
    ASSERT_TRUE(page && s.field());
    EXPECT_LT(s.field()->mapToScene({}).y(), s.songs().first()->mapToScene({}).y());

    page->setProperty("contentY", 4000);
    s.settle();
    s.key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(s.field()->hasActiveFocus());
    const qreal top = s.field()->mapToScene({}).y();
    EXPECT_GE(top, 0);
    EXPECT_LE(top + s.field()->height(), s.ui.window->height());

    s.type(QStringLiteral("风雨"));
    EXPECT_EQ(s.shownIds(),
              (QStringList{QStringLiteral("s120"), QStringLiteral("s5"), QStringLiteral("s299")}));
}

// A song added while the list is filtered is the active one, and shows: the filter goes.
TEST(SongSearchWindow, ASongAddedWhileFilteredShows) {
    AppFixture app(library());
    SearchUi s(app, {1536, 864});
    s.key(Qt::Key_F, Qt::ControlModifier);
    s.type(QStringLiteral("风雨"));
    ASSERT_EQ(s.shownIds(),
              (QStringList{QStringLiteral("s120"), QStringLiteral("s5"), QStringLiteral("s299")}));
    s.click(s.ui.find(QStringLiteral("add-song-button")));
    ASSERT_TRUE(s.shown("song-dialog"));
    s.ui.find(QStringLiteral("dialog-name-input"))->forceActiveFocus();
    s.type(QStringLiteral("新歌"));
    s.click(s.ui.find(QStringLiteral("song-dialog-submit")));
    const std::string added = app.state->activeSongId().toStdString();
    ASSERT_NE(added, "s0");
    EXPECT_EQ(s.field()->property("text").toString(), QString());
    EXPECT_EQ(s.rows(), 301);
    EXPECT_TRUE(s.shownIds().contains(QString::fromStdString(added)));
}

// Enter opens the first song found; ↓ goes down into the songs found and ↑ back up to the field.
// Emptied with "×", the whole list shows the active song where it stands.
TEST(SongSearchWindow, KeysWalkTheSongsFoundAndTheActiveSongStaysInSight) {
    AppFixture app(library());
    SearchUi s(app, {1536, 864});
    s.key(Qt::Key_F, Qt::ControlModifier);
    s.type(QStringLiteral("风雨"));
    s.key(Qt::Key_Return);
    EXPECT_EQ(app.state->activeSongId(), QStringLiteral("s120"));
    EXPECT_TRUE(s.field()->hasActiveFocus());

    const auto focusedSong = [&] {
        QQuickItem* item = s.ui.window->activeFocusItem();
        while (item && item->objectName() != QStringLiteral("song-item-wrap"))
            item = item->parentItem();
        return item ? item->property("songId").toString() : QString();
    };
    s.key(Qt::Key_Down);
    EXPECT_EQ(focusedSong(), QStringLiteral("s120"));
    s.key(Qt::Key_Down);
    s.key(Qt::Key_Down);
    EXPECT_EQ(focusedSong(), QStringLiteral("s299"));
    s.key(Qt::Key_Down); // the last stays
    EXPECT_EQ(focusedSong(), QStringLiteral("s299"));
    s.key(Qt::Key_Return);
    EXPECT_EQ(app.state->activeSongId(), QStringLiteral("s299"));
    for (int i = 0; i < 3; ++i)
        s.key(Qt::Key_Up);
    EXPECT_TRUE(s.field()->hasActiveFocus());

    s.click(s.ui.find(QStringLiteral("song-search-clear")));
    ASSERT_EQ(s.rows(), 300);
    EXPECT_TRUE(s.shownIds().contains(QStringLiteral("s299")));
    QQuickItem* list = s.ui.find(QStringLiteral("song-list"));
    for (QQuickItem* item : s.songs())
        if (item->property("songId").toString() == QStringLiteral("s299")) {
            const QPointF top = item->mapToItem(list, QPointF(0, 0));
            EXPECT_GE(top.y(), 0);
            EXPECT_LE(top.y() + item->height(), list->height());
        }
}

// Eight songs or fewer are seen at a glance: no search field, and the first song stands 26 px
// under "+ 添加歌曲" as it always did. The find key brings the field, for the rest of the run.
TEST(SongSearchWindow, AShortListHasTheFieldOnlyOnceTheFindKeyAsksForIt) {
    LibraryFixture few{{}, "s0"};
    for (int i = 0; i < 8; ++i)
        few.songs.push_back({"s" + std::to_string(i), "歌曲" + std::to_string(i), "春眠"});
    AppFixture app(few.json());
    SearchUi s(app, {1536, 864});
    const auto gapUnderAddButton = [&] {
        QQuickItem* add = s.ui.find(QStringLiteral("add-song-button"));
        return s.songs().first()->mapToScene({}).y() - add->mapToScene(QPointF(0, add->height())).y();
    };
    ASSERT_TRUE(s.field());
    EXPECT_FALSE(s.field()->isVisible());
    EXPECT_EQ(gapUnderAddButton(), 26);

    s.key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(s.field()->isVisible());
    EXPECT_TRUE(s.field()->hasActiveFocus());
    s.type(QStringLiteral("歌曲3"));
    EXPECT_EQ(s.shownIds(), QStringList{QStringLiteral("s3")});
    s.key(Qt::Key_Escape);
    EXPECT_EQ(s.rows(), 8);
    EXPECT_TRUE(s.field()->isVisible());

    // A ninth song brings the field without the key.
    AppFixture nine(library());
    SearchUi more(nine, {1536, 864});
    EXPECT_TRUE(more.field()->isVisible());
}
