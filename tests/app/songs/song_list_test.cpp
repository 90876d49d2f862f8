// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The song list, header and song dialogs driven through the real window.
#include <QAbstractItemModelTester>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

#include "app/state/song_list_controller.hpp"
#include "support/eventually.hpp"
#include "support/lyrics_board_probe.hpp"
#include "support/property_notifications.hpp"
#include "support/test_support.hpp"
#include "tests/shared/library_fixture.hpp"

using namespace cantiva;
using namespace cantiva::testing;

namespace {

// Checks the song list first through its controller and model, then through mouse and key events
// on a loaded window. A test builds its own AppFixture from a JSON library, acts, and compares
// what the window or controller reports with the document in storage. SongUi wraps the window: its
// actions end by settling, so the next lookup sees items already laid out. Songs built here share
// the same lyrics and differ only in id and name, so a stored index or an on-screen order
// identifies them.
SongFixture song(const std::string& id, const std::string& name) {
    return {id, name, "一二三 四五\n六七"};
}

// Songs A, B, C, D named 甲 乙 丙 丁; B is active.
const std::string kFourSongs =
    LibraryFixture{{song("A", "甲"), song("B", "乙"), song("C", "丙"), song("D", "丁")}, "B"}.json();

// Parsed afresh at each call, so a result taken before an action does not follow later writes.
// With no stored document, or one that is not a JSON object, this gives an empty object; lookups
// in it yield undefined values and the comparisons fail instead of crashing.
QJsonObject stored(const AppFixture& app) {
    const auto text = app.storedDocument();
    return text ? QJsonDocument::fromJson(QByteArray::fromStdString(*text)).object() : QJsonObject();
}

// Keeps the stored order, which the reordering tests compare directly. An absent songs array gives
// an empty list.
std::vector<std::string> storedIds(const AppFixture& app) {
    std::vector<std::string> ids;
    for (const QJsonValue song : stored(app)[QStringLiteral("songs")].toArray())
        ids.push_back(song[QStringLiteral("id")].toString().toStdString());
    return ids;
}

// Keeps a loaded window over the fixture's state. Declare the AppFixture before it, as the tests
// do: locals are destroyed in reverse order, so the window goes before the state it shows.
struct SongUi {
    explicit SongUi(AppFixture& app, QSize size = {1536, 864}) : ui(*app.state, size) {}
    LoadedUi ui;

    // Searches shown rows only, so a song scrolled out of sight or filtered away gives null. Tests
    // look a row up again after a reorder instead of keeping an old pointer.
    QQuickItem* item(const QString& songId) const {
        for (QQuickItem* wrap : ui.findAllShown(QStringLiteral("song-item-wrap")))
            if (wrap->property("songId").toString() == songId)
                return wrap;
        return nullptr;
    }
    QQuickItem* child(QQuickItem* root, const QString& name) const { return findByName(root, name); }
    QQuickItem* visible(const QString& name) const { return ui.findShown(name); }
    // Reads the order from where the rows stand in the window, not from the model, so a row laid
    // out in the wrong place is noticed even when the stored order is right.
    QStringList visibleOrder() const {
        QStringList ids;
        for (QQuickItem* i : ui.shownTopToBottom(QStringLiteral("song-item-wrap")))
            ids << i->property("songId").toString();
        return ids;
    }
    // The assertion returns from this helper only: with a null target the test is marked failed
    // but its following steps still run. Tests that go on to dereference the item assert on it
    // themselves.
    void click(QQuickItem* target) {
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.centreOf(target));
        settle();
    }
    // QTest sends a complete single click before the second press, so whatever one click does,
    // such as selecting the song, has happened by the time the double click is handled.
    void doubleClick(QQuickItem* target) {
        ASSERT_NE(target, nullptr);
        QTest::mouseDClick(ui.window, Qt::LeftButton, {}, ui.centreOf(target));
        settle();
    }
    // Sends each UTF-16 unit as a key event that carries its text, which lets Chinese characters
    // through without a matching key code. The events go to whichever item has the focus, so the
    // field must be focused first. An empty string sends nothing and only settles.
    void type(const QString& text) {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, ui.window, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        settle();
    }
    void key(Qt::Key k) {
        QTest::keyClick(ui.window, k);
        settle();
    }
    // Clears the focused field, then types. With an empty string the field stays empty, which is
    // how the abandoned rename is produced.
    void selectAllAndType(const QString& text) {
        QTest::keyClick(ui.window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(ui.window, Qt::Key_Backspace);
        type(text);
    }
    // Clicks a toggle: a second call for the same song closes its menu, and a call for another
    // song moves the menu there.
    void openMenu(const QString& songId) { click(child(item(songId), QStringLiteral("song-more-button"))); }
    // Runs pending events and one synchronous frame, so positioners and views have laid out.
    void settle() {
        // Events go first because they change the items; the grab then lays out and draws the
        // result. The other way round, the frame would show the state from before the events. The
        // grabbed picture itself is not needed.
        QCoreApplication::processEvents();
        ui.window->grabWindow();
    }
};

} // namespace

// Calling the first added song N, the rows go from A B C D to N A B C D, then N D A B C after the
// drop, then N D A C once B is deleted. The second added song goes on top and is deleted again,
// which leaves N D A C.
TEST(SongListModel, PassesTheModelTesterThroughEveryKindOfChange) {
    AppFixture app(kFourSongs);
    SongListController controller(*app.state);
    // Attached before the first change, so it watches the signals of the whole sequence. In Fatal
    // mode an inconsistent insert, remove or move ends the run at that point, not at the
    // assertions below.
    QAbstractItemModelTester tester(controller.model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModel& model = *controller.model();

    controller.openAddDialog();
    EXPECT_TRUE(controller.submitDialog(QStringLiteral("新歌"), QString()));
    // The target comes first and the dragged song second. A song dragged upwards takes the
    // target's place, so D lands directly above A.
    controller.dropOn(QStringLiteral("A"), QStringLiteral("D")); // D onto A
    controller.toggleFavorite(QStringLiteral("C"));
    // This only marks the song as pending; the rows change in confirmDelete.
    controller.requestDelete(QStringLiteral("B"));
    controller.confirmDelete();
    // Searches narrow, widen and replace the rows; a change of the library while searching too.
    for (const char* query : {"一", "丙", "甲", "", "七", "乙"})
        controller.setSearchQuery(QString::fromUtf8(query));
    // The last query, 乙, appears in no song that is left, since B was deleted above, while the
    // song added here does contain it. The change therefore arrives with the search still active.
    controller.openAddDialog();
    EXPECT_TRUE(controller.submitDialog(QStringLiteral("乙二"), QString()));
    EXPECT_EQ(model.rowCount(), 5); // adding ends the search: the new song shows among all
    controller.setSearchQuery(QString());
    // Row 0 is the song just added, because new songs go on top. The search is cleared first, so
    // the row number refers to the full list.
    controller.requestDelete(model.data(model.index(0, 0), SongListModel::SongIdRole).toString());
    controller.confirmDelete();

    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.data(model.index(row, 0), SongListModel::SongIdRole).toString();
    EXPECT_EQ(ids.size(), 4);
    // The first id is generated when the song is added, so it is left out here and taken from the
    // model for the comparison with storage below.
    EXPECT_EQ(ids.mid(1), (QStringList{QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_TRUE(model.data(model.index(3, 0), SongListModel::IsFavoriteRole).toBool());
    EXPECT_EQ(storedIds(app), (std::vector<std::string>{ids[0].toStdString(), "D", "A", "C"}));
}

// QML reads the view state through bindings: each action must notify exactly what it changed.
TEST(SongListController, EachActionNotifiesThePropertiesItChanges) {
    AppFixture app(kFourSongs);
    SongListController list(*app.state);
    // Created before the first action, so that changes made by it are recorded.
    PropertyNotifications notifications(list);
    // The rows form one running story: each action starts from the state the earlier ones left, so
    // moving or removing a row can change what later rows should report. The lambdas run in the
    // loop below, not while the table is built. An empty third field means that the action must
    // notify nothing. There are four songs at the search rows because one was added and A was
    // deleted.
    const struct {
        const char* what;
        std::function<void()> act;
        std::string changed;
    } actions[] = {
        {"open a menu", [&] { list.toggleMenu(QStringLiteral("C")); }, "openMenuSongId"},
        {"rename inline", [&] { list.startInlineRename(QStringLiteral("C")); },
         "openMenuSongId inlineRenameSongId"},
        {"commit it", [&] { list.commitInlineRename(QStringLiteral("新丙")); }, "inlineRenameSongId"},
        {"rename in the header", [&] { list.startHeaderRename(); }, "headerRenameSongId"},
        {"commit that", [&] { list.commitHeaderRename(QStringLiteral("新乙")); }, "headerRenameSongId"},
        {"open the add dialog", [&] { list.openAddDialog(); }, "songDialogMode"},
        {"submit a blank name", [&] { list.submitDialog(QStringLiteral(" "), QString()); }, ""},
        {"submit a name", [&] { list.submitDialog(QStringLiteral("新歌"), QString()); }, "songDialogMode"},
        {"open the rename dialog", [&] { list.openRenameDialog(QStringLiteral("D")); },
         "songDialogMode dialogSeedName"},
        {"cancel it", [&] { list.cancelDialog(); }, "songDialogMode dialogSeedName"},
        {"favourite the active song", [&] { list.toggleFavorite(QStringLiteral("D")); }, "activeIsFavorite"},
        {"pin it", [&] { list.togglePin(QStringLiteral("D")); }, "activeIsPinned"},
        {"ask to delete", [&] { list.requestDelete(QStringLiteral("A")); },
         "pendingDeleteSongId pendingDeleteName"},
        {"select another song", [&] { list.select(QStringLiteral("A")); }, "activeIsFavorite activeIsPinned"},
        {"delete it", [&] { list.confirmDelete(); }, "pendingDeleteSongId pendingDeleteName"},
        {"drag", [&] { list.startDrag(QStringLiteral("D")); }, "draggingSongId"},
        {"drop", [&] { list.dropOn(QStringLiteral("B"), QString()); }, "draggingSongId"},
        // Four songs: the search field shows while it holds a query, and for good after the find key.
        {"search", [&] { list.setSearchQuery(QStringLiteral("新")); },
         "searchQuery searching searchFieldShown"},
        {"no drag while searching", [&] { list.startDrag(QStringLiteral("D")); }, ""},
        {"type on", [&] { list.setSearchQuery(QStringLiteral("新歌")); }, "searchQuery"},
        {"empty the field", [&] { list.setSearchQuery(QString()); },
         "searchQuery searching searchFieldShown"},
        {"press the find key", [&] { list.useFind(); }, "searchFieldShown"},
        {"search again", [&] { list.setSearchQuery(QStringLiteral("新")); }, "searchQuery searching"},
        {"and empty it", [&] { list.setSearchQuery(QString()); }, "searchQuery searching"},
    };
    for (const auto& a : actions) {
        a.act();
        // The changed names are compared as one string, so a surplus notification fails just as a
        // missing one does. The list is read after each action and covers that action alone.
        EXPECT_EQ(notifications.changes(), a.changed) << a.what;
    }
    // The blank name is the one action in the story that may show a message; the refused drag and
    // the cancelled dialog stay silent.
    EXPECT_EQ(app.dialogs.messages, QStringList{QStringLiteral("请输入歌曲名称")});
}

// The name is trimmed and the lyrics are not: the field ends up holding three blanks, 新歌 and
// another blank, and 新歌 is stored, while the lyrics keep their outer blanks and final line break.
TEST(SongListView, AddsASongThroughTheDialog) {
    AppFixture app(kFourSongs);
    SongUi s(app);
    s.click(s.ui.find(QStringLiteral("add-song-button")));
    QQuickItem* dialog = s.visible(QStringLiteral("song-dialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(s.child(dialog, QStringLiteral("modal-title"))->property("text").toString(),
              QStringLiteral("添加歌曲"));
    // The keys typed next go to the focused item, so the dialog has to put the focus in the name
    // field by itself.
    EXPECT_EQ(s.ui.window->activeFocusItem()->objectName(), QStringLiteral("dialog-name-input"));

    // A blank name is refused with a message; the dialog keeps what was typed.
    s.type(QStringLiteral("   "));
    s.click(s.child(dialog, QStringLiteral("song-dialog-submit")));
    EXPECT_EQ(app.dialogs.messages, QStringList{QStringLiteral("请输入歌曲名称")});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(s.child(dialog, QStringLiteral("dialog-name-input"))->property("text").toString(),
              QStringLiteral("   "));
    EXPECT_EQ(storedIds(app).size(), 4u);

    // Pressing the submit button may have moved the focus, so the field is clicked again. The
    // click falls to the right of the three blanks, which puts the cursor after them; the
    // assertion below confirms that the new text was appended.
    s.click(s.child(dialog, QStringLiteral("dialog-name-input")));
    s.type(QStringLiteral("新歌 "));
    ASSERT_EQ(s.child(dialog, QStringLiteral("dialog-name-input"))->property("text").toString(),
              QStringLiteral("   新歌 "));
    // Setting the property puts the line breaks and outer blanks into the field exactly as
    // written, without depending on key handling.
    s.child(dialog, QStringLiteral("dialog-lyrics-textarea"))
        ->setProperty("text", QStringLiteral("  第一行\n第二行  \n"));
    s.click(s.child(dialog, QStringLiteral("song-dialog-submit")));
    EXPECT_FALSE(dialog->isVisible());
    const auto doc = stored(app);
    ASSERT_EQ(doc[QStringLiteral("songs")].toArray().size(), 5);
    // New songs are inserted at the top, so the added one is at index 0 and the four original
    // songs follow it.
    EXPECT_EQ(doc[QStringLiteral("songs")][0][QStringLiteral("name")].toString(), QStringLiteral("新歌"));
    EXPECT_EQ(doc[QStringLiteral("songs")][0][QStringLiteral("lyrics")].toString(),
              QStringLiteral("  第一行\n第二行  \n"));
    // Adding also selects: the new song becomes the active one, and the list and the header below
    // must agree with storage.
    EXPECT_EQ(doc[QStringLiteral("activeSongId")].toString(),
              doc[QStringLiteral("songs")][0][QStringLiteral("id")].toString());
    EXPECT_EQ(s.visibleOrder().front(), doc[QStringLiteral("songs")][0][QStringLiteral("id")].toString());
    EXPECT_EQ(s.ui.find(QStringLiteral("current-song-name"))->property("text").toString(),
              QStringLiteral("新歌"));

    // Enter submits, Escape cancels; the next opening starts empty.
    s.click(s.ui.find(QStringLiteral("add-song-button")));
    // The pointer from the first opening is still used here, so the dialog must be hidden on
    // closing and not destroyed. An empty field shows that the earlier name was not carried over.
    EXPECT_EQ(s.child(dialog, QStringLiteral("dialog-name-input"))->property("text").toString(), QString());
    s.key(Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    s.click(s.ui.find(QStringLiteral("add-song-button")));
    s.type(QStringLiteral("回车"));
    s.key(Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(stored(app)[QStringLiteral("songs")][0][QStringLiteral("name")].toString(),
              QStringLiteral("回车"));
}

// Return and a loss of focus commit the name, trimmed, while Escape or an emptied field drops it.
// A rename does not move a song, so C stays at index 2 and D at index 3 throughout.
TEST(SongListView, RenamesInlineWithEnterFocusLossAndEscape) {
    AppFixture app(kFourSongs);
    SongUi s(app);
    s.doubleClick(s.item(QStringLiteral("C")));
    EXPECT_EQ(stored(app)[QStringLiteral("activeSongId")].toString(),
              QStringLiteral("C")); // the clicks selected it
    // This input is looked up among shown items only, so a null result later means that the edit
    // has ended.
    QQuickItem* input = s.visible(QStringLiteral("inline-name-input"));
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->hasActiveFocus());
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("丙"));
    s.selectAllAndType(QStringLiteral("  新丙 "));
    s.key(Qt::Key_Return);
    EXPECT_EQ(s.visible(QStringLiteral("inline-name-input")), nullptr);
    EXPECT_EQ(stored(app)[QStringLiteral("songs")][2][QStringLiteral("name")].toString(),
              QStringLiteral("新丙"));
    // The fixture's clock supplies the time, so the stamp can be compared exactly.
    EXPECT_EQ(stored(app)[QStringLiteral("songs")][2][QStringLiteral("updatedAt")].toInteger(), app.now);

    // An emptied field abandons the rename without a write.
    const auto before = app.storedDocument();
    // The stored text from before this edit is compared as a whole afterwards, so a change to any
    // field of any song would show, not just one to the name.
    s.doubleClick(s.item(QStringLiteral("C")));
    s.selectAllAndType(QString());
    s.key(Qt::Key_Return);
    EXPECT_EQ(app.storedDocument(), before);
    EXPECT_EQ(s.child(s.item(QStringLiteral("C")), QStringLiteral("song-title"))->property("text").toString(),
              QStringLiteral("新丙"));

    // Escape abandons; a press elsewhere takes the focus and commits.
    s.doubleClick(s.item(QStringLiteral("D")));
    s.type(QStringLiteral("x"));
    s.key(Qt::Key_Escape);
    // The typed x would have altered the name wherever it went in the field, so finding 丁
    // unchanged shows that the draft was dropped.
    EXPECT_EQ(stored(app)[QStringLiteral("songs")][3][QStringLiteral("name")].toString(),
              QStringLiteral("丁"));
    s.doubleClick(s.item(QStringLiteral("D")));
    s.selectAllAndType(QStringLiteral("丁丁"));
    // A click outside the input is enough to take the focus from it; no Return is sent.
    s.click(s.ui.find(QStringLiteral("current-song-name")));
    EXPECT_EQ(s.visible(QStringLiteral("inline-name-input")), nullptr);
    EXPECT_EQ(stored(app)[QStringLiteral("songs")][3][QStringLiteral("name")].toString(),
              QStringLiteral("丁丁"));
}

// The header edits whichever song is active, here B, which is at index 1 in storage.
TEST(SongListView, RenamesTheActiveSongInTheHeader) {
    AppFixture app(kFourSongs);
    SongUi s(app);
    s.doubleClick(s.ui.find(QStringLiteral("current-song-name")));
    // Unlike the inline input, this item exists whether or not it is being edited, so the pointer
    // is kept for the whole test and isVisible tells if an edit is open.
    QQuickItem* input = s.ui.find(QStringLiteral("current-song-name-input"));
    ASSERT_TRUE(input->isVisible());
    EXPECT_TRUE(input->hasActiveFocus());
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("乙"));
    s.key(Qt::Key_Return); // the same name still counts as a change
    EXPECT_EQ(stored(app)[QStringLiteral("songs")][1][QStringLiteral("updatedAt")].toInteger(), app.now);

    s.doubleClick(s.ui.find(QStringLiteral("current-song-name")));
    s.selectAllAndType(QStringLiteral("换个名字"));
    s.key(Qt::Key_Escape);
    EXPECT_FALSE(input->isVisible());
    EXPECT_EQ(stored(app)[QStringLiteral("songs")][1][QStringLiteral("name")].toString(),
              QStringLiteral("乙"));

    s.doubleClick(s.ui.find(QStringLiteral("current-song-name")));
    s.selectAllAndType(QStringLiteral(" 新乙 "));
    s.key(Qt::Key_Return);
    EXPECT_EQ(stored(app)[QStringLiteral("songs")][1][QStringLiteral("name")].toString(),
              QStringLiteral("新乙"));
    EXPECT_EQ(s.ui.find(QStringLiteral("current-song-name"))->property("text").toString(),
              QStringLiteral("新乙"));
}

// The box of the dark (text-coloured) pixels of a window grab inside a scene rectangle.
static QRect inkBox(const QImage& grab, const QRectF& area) {
    // Grows from an empty rectangle by one pixel at a time. Dark pixels at (3, 4) and (5, 9) give
    // a box 3 wide and 6 high. With no dark pixel the box stays empty.
    QRect box;
    // Rounded outwards so that partly covered edge pixels count, then clipped so that no read
    // falls outside the picture. Scene coordinates are used directly as pixel positions, which
    // requires a device pixel ratio of 1.
    const QRect r = area.toAlignedRect().intersected(grab.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(grab.pixel(x, y)) < 60)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The header field draws the whole glyphs of the name, as the heading (a plain text of the same
// font) does, wide (42px) and narrow (32px), with CJK and Latin letters.
TEST(SongListView, HeaderFieldDrawsWholeGlyphs) {
    // Two window sizes and two names give four combinations. Each has a fresh fixture and window,
    // so an edit left open in one cannot affect the next.
    for (const QSize size : {QSize(1536, 864), QSize(800, 700)}) {
        for (const char* name : {"甲乙丙丁", "Ågjy 甲"}) {
            AppFixture app(kFourSongs);
            SongUi s(app, size);
            // Changes a copy of the library and commits it. Index 1 is B, the active song, so the
            // header shows the new name after settling.
            LibraryState next = app.state->library();
            next.songs.edit(1).name = name;
            app.state->commit(next);
            s.settle();
            QQuickItem* heading = s.ui.find(QStringLiteral("current-song-name"));
            // Glyphs may stand out of the line box, as on a page.
            const QRectF headingArea =
                heading->mapRectToScene(heading->boundingRect()).adjusted(0, -16, 0, 16);
            // Measured before the double click, because the field then takes over from the
            // heading.
            const QRect headingInk = inkBox(s.ui.window->grabWindow(), headingArea);
            s.doubleClick(heading);
            QQuickItem* input = s.ui.find(QStringLiteral("current-song-name-input"));
            ASSERT_TRUE(input && input->isVisible());
            QTest::keyClick(s.ui.window, Qt::Key_End); // no selection highlight over the text
            // A drawn cursor is a dark vertical bar that could be counted as ink and alter the
            // measured box.
            input->setProperty("cursorVisible", false);
            s.settle();
            // Uses the same margin of 16 above and below as the heading did, so both searches have
            // equal room for tall and deep glyphs. Only the sizes are compared, so the two may
            // stand at slightly different positions.
            const QRectF field = input->mapRectToScene(input->boundingRect()).adjusted(0, -16, 0, 16);
            const QRect fieldInk = inkBox(s.ui.window->grabWindow(), field);
            // Whole glyphs: the same ink height (within a pixel of anti-aliasing), none cut off.
            EXPECT_NEAR(fieldInk.height(), headingInk.height(), 1) << name << " at " << size.width();
            EXPECT_NEAR(fieldInk.width(), headingInk.width(), 1) << name << " at " << size.width();
        }
    }
}

TEST(SongListView, FavouriteAndPinShowIconsAndBadgesWithoutReordering) {
    AppFixture app(kFourSongs);
    SongUi s(app);
    // The header badges describe the active song, so D is selected before its flags are changed.
    s.click(s.item(QStringLiteral("D")));
    s.openMenu(QStringLiteral("D"));
    QQuickItem* menu = s.visible(QStringLiteral("song-menu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(s.child(menu, QStringLiteral("song-menu-favorite"))->property("text").toString(),
              QStringLiteral("收藏"));
    EXPECT_EQ(s.child(menu, QStringLiteral("song-menu-pin"))->property("text").toString(),
              QStringLiteral("置顶"));
    s.click(s.child(menu, QStringLiteral("song-menu-pin")));
    EXPECT_EQ(s.visible(QStringLiteral("song-menu")), nullptr);
    s.openMenu(QStringLiteral("D"));
    // Choosing an entry closed the menu, so it is looked up again instead of using the earlier
    // pointer.
    s.click(s.child(s.visible(QStringLiteral("song-menu")), QStringLiteral("song-menu-favorite")));

    // Neither flag moves a song: the screen and storage both keep A B C D, which is why D is read
    // at index 3 below.
    EXPECT_EQ(s.visibleOrder(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                             QStringLiteral("D")}));
    EXPECT_EQ(storedIds(app), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_TRUE(stored(app)[QStringLiteral("songs")][3][QStringLiteral("isPinned")].toBool());
    EXPECT_TRUE(stored(app)[QStringLiteral("songs")][3][QStringLiteral("isFavorite")].toBool());
    EXPECT_TRUE(s.child(s.item(QStringLiteral("D")), QStringLiteral("song-icon-pinned"))->isVisible());
    EXPECT_TRUE(s.child(s.item(QStringLiteral("D")), QStringLiteral("song-icon-favorite"))->isVisible());
    QQuickItem* pinBadge = s.ui.find(QStringLiteral("badge-pinned"));
    QQuickItem* favBadge = s.ui.find(QStringLiteral("badge-favorite"));
    EXPECT_TRUE(pinBadge->isVisible() && favBadge->isVisible());
    EXPECT_LT(pinBadge->mapToScene({}).x(), favBadge->mapToScene({}).x()); // the pin comes first
    EXPECT_EQ(pinBadge->property("text").toString(), QStringLiteral("📌 置顶"));
    EXPECT_EQ(favBadge->property("text").toString(), QStringLiteral("⭐ 收藏"));

    // With both flags set, the same two entries must now offer to remove them.
    s.openMenu(QStringLiteral("D"));
    EXPECT_EQ(s.child(s.visible(QStringLiteral("song-menu")), QStringLiteral("song-menu-favorite"))
                  ->property("text")
                  .toString(),
              QStringLiteral("取消收藏"));
    EXPECT_EQ(s.child(s.visible(QStringLiteral("song-menu")), QStringLiteral("song-menu-pin"))
                  ->property("text")
                  .toString(),
              QStringLiteral("取消置顶"));
}

// Goes through the dialog twice, first cancelling and then confirming, so the first pass shows
// that asking alone removes nothing.
TEST(SongListView, DeletesAfterConfirmation) {
    AppFixture app(kFourSongs);
    SongUi s(app);
    s.openMenu(QStringLiteral("B"));
    s.click(s.child(s.visible(QStringLiteral("song-menu")), QStringLiteral("danger-menu-item")));
    QQuickItem* confirm = s.visible(QStringLiteral("confirm-modal"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(s.child(confirm, QStringLiteral("confirm-text"))->property("text").toString(),
              QStringLiteral("确定删除《乙》吗？"));
    EXPECT_EQ(s.child(confirm, QStringLiteral("confirm-subtext"))->property("text").toString(),
              QStringLiteral("删除后，这首歌的歌词、标注和备注都会被移除。"));

    s.click(s.child(confirm, QStringLiteral("confirm-cancel")));
    EXPECT_FALSE(confirm->isVisible());
    EXPECT_EQ(storedIds(app).size(), 4u);

    s.openMenu(QStringLiteral("B"));
    s.click(s.child(s.visible(QStringLiteral("song-menu")), QStringLiteral("danger-menu-item")));
    s.click(s.child(confirm, QStringLiteral("confirm-delete")));
    EXPECT_FALSE(confirm->isVisible());
    EXPECT_EQ(storedIds(app), (std::vector<std::string>{"A", "C", "D"}));
    // B was active, so its deletion has to pick another song. Here that is A, which is both the
    // first song and the one directly above B.
    EXPECT_EQ(stored(app)[QStringLiteral("activeSongId")].toString(), QStringLiteral("A"));
    EXPECT_EQ(s.visibleOrder(), (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D")}));
}

TEST(SongListView, ReordersByDraggingOneSongOntoAnother) {
    AppFixture app(kFourSongs);
    SongUi s(app);
    const QPoint from = s.ui.centreOf(s.item(QStringLiteral("A")));
    const QPoint to = s.ui.centreOf(s.item(QStringLiteral("C")));
    QTest::mousePress(s.ui.window, Qt::LeftButton, {}, from);
    // The offset is multiplied before it is divided, so rounding does not build up over the steps
    // and step 10 lands exactly on the target point.
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(s.ui.window, from + (to - from) * step / 10);
        s.settle();
        // Checked halfway, while the button is still down, because the flag has to be clear again
        // after the release.
        if (step == 5) {
            EXPECT_TRUE(s.item(QStringLiteral("A"))->property("dragging").toBool());
        }
    }
    QTest::mouseRelease(s.ui.window, Qt::LeftButton, {}, to);
    s.settle();
    // A song dragged downwards lands below its target: A dropped on C turns A B C D into B C A D.
    EXPECT_EQ(storedIds(app), (std::vector<std::string>{"B", "C", "A", "D"}));
    EXPECT_EQ(s.visibleOrder(), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A"),
                                             QStringLiteral("D")}));
    // The press that begins a drag must not also count as a click, or A would have become active.
    EXPECT_EQ(stored(app)[QStringLiteral("activeSongId")].toString(), QStringLiteral("B"));
    EXPECT_FALSE(s.item(QStringLiteral("A"))->property("dragging").toBool());

    // Text dragged in from elsewhere names no song: nothing changes.
    const auto before = app.storedDocument();
    // Takes the controller that belongs to this window's engine, so the drop goes through the same
    // object the QML uses.
    SongListController* list = s.ui.engine.findChild<SongListController*>();
    ASSERT_NE(list, nullptr);
    list->dropOn(QStringLiteral("B"), QStringLiteral("some text from another program"));
    EXPECT_EQ(app.storedDocument(), before);
}

// The drop target is the item under the pointer, wherever inside it the pointer is, in both
// directions; the picture keeps the grab point under the pointer.
TEST(SongListView, DropsOnTheItemUnderThePointerNearItsEdges) {
    struct Case {
        const char* from;
        const char* onto;
        double edge; // 0 = 2px below the target's top, 1 = 2px above its bottom
        QStringList order;
    };
    // The direction of the drag decides the result and the edge does not. A onto C from above
    // gives B C A D at either edge; D onto B from below gives A D B C at either edge.
    const Case cases[] = {
        {"A", "C", 0, {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("D")}},
        {"A", "C", 1, {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("D")}},
        {"D", "B", 0, {QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("B"), QStringLiteral("C")}},
        {"D", "B", 1, {QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("B"), QStringLiteral("C")}},
    };
    for (const Case& c : cases) {
        AppFixture app(kFourSongs);
        SongUi s(app);
        QQuickItem* target = s.item(QLatin1String(c.onto));
        ASSERT_NE(target, nullptr);
        // Grabbed 40 left of the centre, so a picture that was simply centred on the pointer would
        // fail the grab point check.
        const QPoint from = s.ui.centreOf(s.item(QLatin1String(c.from))) + QPoint(-40, 0);
        const QPointF top = target->mapToScene({0, 0});
        // The x stays that of the grab, which makes the drag purely vertical. For a target 50 high
        // with its top at 200, the two edges give y = 202 and y = 248.
        const QPoint to(from.x(), qRound(top.y() + (c.edge == 0 ? 2 : target->height() - 2)));
        QTest::mousePress(s.ui.window, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 8; ++step) {
            QTest::mouseMove(s.ui.window, from + (to - from) * step / 8);
            s.settle();
        }
        // Looked up before the release, since the picture exists on screen only while the drag
        // lasts.
        QQuickItem* ghost = s.visible(QStringLiteral("song-drag-ghost"));
        ASSERT_TRUE(ghost && ghost->isVisible()) << c.from << " onto " << c.onto;
        // Its grab point stays under the pointer.
        const QPointF hotSpot = ghost->property("grabPoint").toPointF();
        EXPECT_EQ(ghost->mapToScene(hotSpot), QPointF(to)) << c.from << " onto " << c.onto;
        QTest::mouseRelease(s.ui.window, Qt::LeftButton, {}, to);
        s.settle();
        EXPECT_EQ(s.visibleOrder(), c.order) << c.from << " onto " << c.onto << " edge " << c.edge;
    }
}

// Songs S0 … S<count-1> named 歌0 …; S0 is active.
std::string numberedSongs(int count) {
    // The active id is fixed as S0, so count should be at least 1 for it to name a song in the
    // library.
    LibraryFixture library{{}, "S0"};
    for (int i = 0; i < count; ++i)
        library.songs.push_back(song("S" + std::to_string(i), "歌" + std::to_string(i)));
    return library.json();
}

// However a drag ends, nothing stays dimmed: wheel turns in the middle of it that scroll the
// dragged song out of sight, or Escape, which also moves nothing.
TEST(SongListView, EveryDragEndLeavesNothingDimmed) {
    for (const bool escape : {false, true}) {
        AppFixture app(numberedSongs(40));
        SongUi s(app, {1536, 600});
        SongListController* list = s.ui.engine.findChild<SongListController*>();
        ASSERT_NE(list, nullptr);
        QQuickItem* view = s.ui.find(QStringLiteral("song-list"));
        ASSERT_NE(view, nullptr);
        const int cacheBuffer = view->property("cacheBuffer").toInt();
        const QPoint from = s.ui.centreOf(s.item(QStringLiteral("S1")));
        const QPoint to = s.ui.centreOf(s.item(QStringLiteral("S3")));
        QTest::mousePress(s.ui.window, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(s.ui.window, from + (to - from) * step / 10);
            s.settle();
            if (step != 5)
                continue;
            ASSERT_EQ(list->draggingSongId(), QStringLiteral("S1")) << escape;
            if (escape) {
                QTest::keyClick(s.ui.window, Qt::Key_Escape);
            } else {
                const QPoint at = from + (to - from) / 2;
                for (int turn = 0; turn < 24; ++turn) {
                    QWheelEvent wheel(at, s.ui.window->mapToGlobal(at), {}, {0, -120}, Qt::LeftButton, {},
                                      Qt::NoScrollPhase, false);
                    QCoreApplication::sendEvent(s.ui.window, &wheel);
                    QTest::qWait(30); // the list glides
                }
                QTest::qWait(300);
                // The list reaches as far as the dragged song's item, which holds the pointer.
                EXPECT_GT(view->property("cacheBuffer").toInt(), cacheBuffer);
            }
            s.settle();
        }
        QTest::mouseRelease(s.ui.window, Qt::LeftButton, {}, to);
        s.settle();
        EXPECT_EQ(list->draggingSongId(), QString()) << escape;
        EXPECT_EQ(s.visible(QStringLiteral("song-drag-ghost")), nullptr) << escape;
        EXPECT_EQ(view->property("cacheBuffer").toInt(), cacheBuffer) << escape;
        if (escape) {
            EXPECT_EQ(storedIds(app)[1], "S1");
        }
        for (QQuickItem* item : s.ui.findAll(QStringLiteral("song-item-wrap")))
            EXPECT_TRUE(QTest::qWaitFor([&] { return item->opacity() == 1; }))
                << escape << " " << item->property("songId").toString().toStdString();
    }
}

// Held at the bottom edge of a long list, a drag scrolls it and can drop on songs that were out
// of sight when it began.
TEST(SongListView, ADragHeldAtTheListsEdgeScrollsIt) {
    AppFixture app(numberedSongs(40));
    SongUi s(app, {1536, 600});
    // Recorded before the drag, so the final check can show that the drop target was not among
    // these rows.
    const QStringList shownAtStart = s.visibleOrder();
    QQuickItem* view = s.ui.find(QStringLiteral("song-list"));
    ASSERT_NE(view, nullptr);
    const QPoint from = s.ui.centreOf(s.item(QStringLiteral("S1")));
    // 12 above the list's lower end: still inside the list, but close enough to the edge to make
    // it scroll.
    const QPoint edge(from.x(), qRound(view->mapToScene({0, view->height() - 12}).y()));
    QTest::mousePress(s.ui.window, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(s.ui.window, from + (edge - from) * step / 10);
        s.settle();
    }
    // Held until the list has scrolled by more than it shows (however slow the machine is).
    EXPECT_EVENTUALLY(view->property("contentY").toDouble() > view->height());
    QTest::mouseRelease(s.ui.window, Qt::LeftButton, {}, edge);
    s.settle();
    const std::vector<std::string> ids = storedIds(app);
    // S1 starts at index 1, so a larger index means it moved down, and the song before it is the
    // one it was dropped on. Dropped on S20, the order is S0, S2 to S20, S1: S1 is at index 20 and
    // S20 at index 19.
    const auto moved = std::find(ids.begin(), ids.end(), "S1") - ids.begin();
    ASSERT_GT(moved, 1) << "the drop landed";
    const QString target = QString::fromStdString(ids[moved - 1]); // dropped onto, from above
    EXPECT_FALSE(shownAtStart.contains(target)) << target.toStdString();
    // The row may have no item on screen after the scrolling; that counts as not dimmed.
    EXPECT_EQ(s.item(QStringLiteral("S1")) ? s.item(QStringLiteral("S1"))->opacity() : 1, 1);
}

// A sideways press-and-move is a drag too, not a click: it selects nothing.
TEST(SongListView, ASidewaysMoveStartsADrag) {
    AppFixture app(kFourSongs);
    SongUi s(app);
    // Starts 50 left of the centre and moves 60 to the right, so it ends 10 right of the centre at
    // the same height. The release is therefore over C itself, and the order must not change.
    const QPoint from = s.ui.centreOf(s.item(QStringLiteral("C"))) + QPoint(-50, 0);
    QTest::mousePress(s.ui.window, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 6; ++step) {
        QTest::mouseMove(s.ui.window, from + QPoint(10 * step, 0));
        s.settle();
    }
    EXPECT_TRUE(s.item(QStringLiteral("C"))->property("dragging").toBool());
    QTest::mouseRelease(s.ui.window, Qt::LeftButton, {}, from + QPoint(60, 0));
    s.settle();
    EXPECT_FALSE(s.item(QStringLiteral("C"))->property("dragging").toBool());
    // A click on C would have made it active; B staying active shows that the press was taken as a
    // drag.
    EXPECT_EQ(stored(app)[QStringLiteral("activeSongId")].toString(), QStringLiteral("B"));
    EXPECT_EQ(s.visibleOrder(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                             QStringLiteral("D")}));
}

TEST(SongListView, APressOutsideClosesTheMenuButNotOnTheMenuOrABoardCharacter) {
    AppFixture app(kFourSongs);
    SongUi s(app);
    s.openMenu(QStringLiteral("C"));
    ASSERT_NE(s.visible(QStringLiteral("song-menu")), nullptr);
    // No press elsewhere comes in between, so one click must both close C's menu and open A's.
    s.openMenu(QStringLiteral("A")); // another song's "⋯" moves the menu (A's is above C's open menu)
    ASSERT_NE(s.visible(QStringLiteral("song-menu")), nullptr);
    EXPECT_EQ(s.visible(QStringLiteral("song-menu"))->property("songId").toString(), QStringLiteral("A"));
    s.openMenu(QStringLiteral("A")); // its own "⋯" closes it
    EXPECT_EQ(s.visible(QStringLiteral("song-menu")), nullptr);

    s.openMenu(QStringLiteral("A"));
    auto* board = qobject_cast<LyricsBoard*>(s.ui.find(QStringLiteral("lyrics-board")));
    if (board) {
        // A lyrics character is not an item of its own, so its rectangle comes from the probe in
        // the board's coordinates and is mapped to the scene for the click.
        const QRectF cell = LyricsBoardProbe{*board}.cellRect(QStringLiteral("0-0"));
        ASSERT_FALSE(cell.isEmpty());
        QTest::mouseClick(s.ui.window, Qt::LeftButton, {}, board->mapToScene(cell.center()).toPoint());
        s.settle();
        EXPECT_NE(s.visible(QStringLiteral("song-menu")), nullptr)
            << "a press on a lyrics character keeps the menu";
        // The floating menu beside that character is outside the song menu: a press on it closes it.
        QQuickItem* note = s.ui.findShown(QStringLiteral("floating-note-button"));
        ASSERT_NE(note, nullptr);
        s.click(note);
        EXPECT_EQ(s.visible(QStringLiteral("song-menu")), nullptr);
        ASSERT_NE(s.ui.findShown(QStringLiteral("note-textarea")), nullptr)
            << "and the press still does its own work";
        // The note box is closed before the menu is opened again, so the check after this block
        // starts from an open menu whether or not the block ran.
        s.click(s.ui.findShown(QStringLiteral("cancel-button")));
        s.openMenu(QStringLiteral("A"));
    }
    s.click(s.ui.find(QStringLiteral("main-header")));
    EXPECT_EQ(s.visible(QStringLiteral("song-menu")), nullptr);
}

// Only the menu's box counts as the menu: presses in its shadow, over other songs or in the main
// column, close it; a press between its entries keeps it.
TEST(SongListView, APressInTheMenusShadowClosesIt) {
    struct Case {
        const char* where;
        QPointF offset; // from the box's edge named by `where`
        bool staysOpen;
    };
    // The offset moves the point away from the named edge. For a box whose left side is at 100 and
    // whose middle is at height 300, the left case presses at (88, 300).
    const Case cases[] = {
        {"left", {-12, 0}, false}, // over another song
        {"below", {0, 12}, false}, // over another song
        {"right", {30, 0}, false}, // in the main column
        {"inside", {0, 0}, true},  // on the divider between the entries
    };
    for (const Case& c : cases) {
        AppFixture app(kFourSongs);
        SongUi s(app);
        // B is both the active song and the owner of the menu, and has songs above and below it,
        // so a press that slipped through the menu could select a different one.
        s.openMenu(QStringLiteral("B"));
        QQuickItem* menu = s.visible(QStringLiteral("song-menu"));
        ASSERT_NE(menu, nullptr);
        const QRectF box = menu->mapRectToScene(menu->boundingRect());
        const std::string where = c.where;
        // A point 10 in from the divider's left end: inside the menu's box but on neither of the
        // entries beside it, so nothing is chosen by the press.
        const QPointF divider = s.child(menu, QStringLiteral("song-menu-divider"))->mapToScene({10, 0});
        const QPointF edge = where == "left"    ? QPointF(box.left(), box.center().y())
                             : where == "below" ? QPointF(box.center().x(), box.bottom())
                             : where == "right" ? QPointF(box.right(), box.center().y())
                                                : divider;
        const QPoint at = (edge + c.offset).toPoint();
        // Makes sure the point really lies in the main column; with a wider sidebar or a narrower
        // menu, this case would test something else.
        if (where == "right") {
            ASSERT_GE(at.x(), s.ui.find(QStringLiteral("main-column"))->mapToScene({}).x());
        }
        QTest::mouseClick(s.ui.window, Qt::LeftButton, {}, at);
        s.settle();
        EXPECT_EQ(s.visible(QStringLiteral("song-menu")) != nullptr, c.staysOpen) << c.where;
        if (c.staysOpen) {
            EXPECT_EQ(stored(app)[QStringLiteral("activeSongId")].toString(), QStringLiteral("B"))
                << "the press stays in the menu";
        }
    }
}

TEST(SongListView, NarrowWindowStacksTheSidebarAboveTheMainColumn) {
    struct Case {
        int width;
        bool stacked;
    };
    // Tests both sides of the limit: 901 is the narrowest width with the columns side by side, and
    // 900 already stacks them.
    for (const Case c : {Case{901, false}, Case{900, true}}) {
        AppFixture app(kFourSongs);
        SongUi s(app, {c.width, 700});
        QQuickItem* sidebar = s.ui.find(QStringLiteral("sidebar"));
        QQuickItem* main = s.ui.find(QStringLiteral("main-column"));
        QQuickItem* page = s.ui.find(QStringLiteral("page"));
        ASSERT_TRUE(sidebar && main && page);
        if (!c.stacked) {
            // Side by side, the sidebar is 292 wide and as high as the window, and the main column
            // begins exactly where it ends.
            EXPECT_EQ(sidebar->width(), 292);
            EXPECT_EQ(sidebar->height(), 700);
            EXPECT_EQ(main->mapToScene({}).x(), 292);
        } else {
            EXPECT_EQ(sidebar->width(), c.width);
            EXPECT_EQ(main->mapToScene({}).x(), 0);
            // At least the sidebar's height, so a gap between the two is allowed but an overlap is
            // not.
            EXPECT_GE(main->mapToScene({}).y(), sidebar->height());
        }
        // Scrolling the page: the wide sidebar stays at the top, the narrow one scrolls away.
        page->setProperty("contentY", 100);
        s.settle();
        // After scrolling by 100, the stacked sidebar has moved up by the full 100, while the wide
        // one is still at 0.
        EXPECT_EQ(sidebar->mapToScene({}).y(), c.stacked ? -100 : 0) << c.width;
    }
}

// Text a page's parser accepts and ours once refused: a lone surrogate shows as one U+FFFD, an
// out-of-range number stays as written, and the library is stored back byte for byte.
TEST(SongList, ALoneSurrogateAndAHugeNumberLoadShowAndRoundTrip) {
    const std::string document =
        R"({"songs":[{"id":"A","name":"甲\ud83d","lyrics":"一\udc00二","annotations":[],)"
        R"("isFavorite":false,"isPinned":false,"createdAt":1,"updatedAt":1,"extra":1e400}],)"
        R"("activeSongId":"A"})";
    AppFixture app(document);
    EXPECT_EQ(app.state->activeSongName(), QStringLiteral("甲\uFFFD"));
    {
        // The block ends this controller's life before the window below is loaded on the same
        // state.
        SongListController list(*app.state); // the rename dialog starts from the name as shown
        list.openRenameDialog(QStringLiteral("A"));
        EXPECT_EQ(list.dialogSeedName(), QStringLiteral("甲\uFFFD"));
        list.cancelDialog();
    }
    LoadedUi ui(*app.state);
    ASSERT_TRUE(ui.window);
    // Writes the library without any edit having been made, so a difference from the input would
    // come from loading, showing or saving alone.
    app.state->saveInitial();
    EXPECT_EQ(app.storedDocument(), document);
}
