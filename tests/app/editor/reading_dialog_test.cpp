// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAbstractItemModelTester>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "app/board/lyrics_board.hpp"
#include "app/state/reading_row_model.hpp"
#include "core/editor/annotation_ops.hpp"
#include "core/editor/reading_marks.hpp"
#include "core/library/library_ops.hpp"
#include "editor_harness.hpp"
#include "support/eventually.hpp"
#include "support/test_support.hpp"

using namespace cantiva;
using namespace cantiva::testing;

namespace {

// The texts of the shown items of that name under `within`, in tree order.
QStringList texts(QQuickItem* within, const QString& name) {
    QStringList out;
    for (auto* item : findAllShownByName(within, name))
        out << item->property("text").toString();
    return out;
}
QStringList activeTexts(QQuickItem* within) {
    QStringList out;
    for (const QString& name :
         {QStringLiteral("reading-candidate"), QStringLiteral("reading-typed-candidate")})
        for (auto* item : findAllShownByName(within, name))
            if (item->property("active").toBool())
                out << item->property("text").toString();
    return out;
}

} // namespace

TEST(ReadingDialog, PicksForTheSelectionAreSavedAsOneChange) {
    AppFixture fx(oneSongLibrary("行了，A好"));
    Harness ui(*fx.state);
    ASSERT_TRUE(ui.board);
    QTest::mousePress(ui.window, Qt::LeftButton, {}, ui.cellCentre(QStringLiteral("0-0")));
    for (const char* key : {"0-1", "0-2", "0-3", "0-4"})
        QTest::mouseMove(ui.window, ui.cellCentre(QLatin1String(key)));
    QTest::mouseRelease(ui.window, Qt::LeftButton, {}, ui.cellCentre(QStringLiteral("0-4")));
    ASSERT_EVENTUALLY(ui.findShown(QStringLiteral("floating-reading-button")));
    ui.click(ui.findShown(QStringLiteral("floating-reading-button")));

    ASSERT_EVENTUALLY(ui.findShown(QStringLiteral("reading-dialog")));
    EXPECT_FALSE(ui.findShown(QStringLiteral("floating-menu")));
    EXPECT_EQ(ui.findShown(QStringLiteral("reading-dialog"))
                  ->findChild<QQuickItem*>(QStringLiteral("modal-title"))
                  ->property("text"),
              QStringLiteral("添加注音"));
    EXPECT_TRUE(ui.findShown(QStringLiteral("reading-choice-pinyin"))->property("active").toBool());
    ui.settle();
    const auto rows = ui.findAllShown(QStringLiteral("reading-row"));
    ASSERT_EQ(rows.size(), 4); // the comma has no row
    // The common readings first, the rarer ones once "更多…" is pressed.
    EXPECT_EQ(texts(rows[0], QStringLiteral("reading-candidate")),
              (QStringList{QStringLiteral("xíng"), QStringLiteral("háng")}));
    ui.click(findBelowByName(rows[0], QStringLiteral("reading-more-button")));
    ASSERT_EVENTUALLY_EQ(
        texts(ui.findAllShown(QStringLiteral("reading-row"))[0], QStringLiteral("reading-candidate")),
        (QStringList{QStringLiteral("xíng"), QStringLiteral("háng"), QStringLiteral("xìng"),
                     QStringLiteral("hàng"), QStringLiteral("héng")})); // most common first
    EXPECT_EQ(activeTexts(rows[0]), QStringList{QStringLiteral("xíng")});

    // A typed reading is checked: refused with the kind's text and nothing picked, or taken.
    QQuickItem* typedField = findBelowByName(rows[1], QStringLiteral("reading-typed-input"));
    ASSERT_TRUE(typedField);
    typedField->forceActiveFocus();
    typedField->setProperty("text", QStringLiteral("xq9"));
    QTest::keyClick(ui.window, Qt::Key_Return);
    ASSERT_EVENTUALLY(ui.findShown(QStringLiteral("reading-error")));
    EXPECT_EQ(ui.findShown(QStringLiteral("reading-error"))->property("text"),
              QStringLiteral("不是有效的拼音"));
    typedField->setProperty("text", QStringLiteral("liao4"));
    QTest::keyClick(ui.window, Qt::Key_Return);
    ASSERT_EVENTUALLY(!ui.findShown(QStringLiteral("reading-error")));
    EXPECT_EQ(activeTexts(ui.findAllShown(QStringLiteral("reading-row"))[1]),
              QStringList{QStringLiteral("liào")});
    EXPECT_EQ(texts(rows[2], QStringLiteral("reading-character")), QStringList{QStringLiteral("A")});
    EXPECT_EQ(texts(rows[2], QStringLiteral("reading-none")), QStringList{QStringLiteral("—")});

    QQuickItem* hang = nullptr;
    for (auto* c : findAllByName(rows[0], QStringLiteral("reading-candidate")))
        if (c->property("text") == QStringLiteral("háng"))
            hang = c;
    ui.click(hang);
    ASSERT_EVENTUALLY_EQ(activeTexts(ui.findAllShown(QStringLiteral("reading-row"))[0]),
                         QStringList{QStringLiteral("háng")});
    const qreal rowBefore = ui.probe().rowHeight(0);
    ui.click(ui.findShown(QStringLiteral("reading-save-button")));

    ASSERT_EVENTUALLY(!ui.findShown(QStringLiteral("reading-dialog")));
    // The line grows by one row of readings, drawn in the mark chips' text colour just above the
    // cells, and not as chips.
    EXPECT_EQ(ui.probe().rowHeight(0), rowBefore + board::kReadingRowHeight);
    EXPECT_TRUE(ui.probe().topChips(QStringLiteral("0-0")).isEmpty());
    ui.settle();
    const QImage shot = ui.window->grabWindow();
    const QRectF cell = ui.cellInWindow(QStringLiteral("0-0"));
    int inked = 0;
    for (int y = int(cell.top()) - int(board::kReadingRowHeight); y < int(cell.top()); ++y)
        for (int x = int(cell.left()); x < int(cell.right()); ++x) {
            const QColor c = shot.pixelColor(x, y);
            inked += c.red() > 150 && c.green() < 120 && c.blue() < 60; // #b45309 and its antialiasing
        }
    EXPECT_GT(inked, 10);
    EXPECT_TRUE(fx.state->selection().empty());
    const auto& annotations = fx.state->active().annotations;
    ASSERT_EQ(annotations.size(), 3u);
    const std::string id = annotations[0].id;
    const auto stored = fx.storedDocument();
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->find(R"("annotations":[{"id":")" + id +
                           R"(","type":"mark","text":"háng","keys":["0-0"],"reading":"pinyin"},{"id":")" +
                           id +
                           R"(","type":"mark","text":"liào","keys":["0-1"],"reading":"pinyin"},{"id":")" +
                           id + R"(","type":"mark","text":"hǎo","keys":["0-4"],"reading":"pinyin"}])"),
              std::string::npos)
        << *stored;

    fx.state->history().undo();
    EXPECT_TRUE(fx.state->active().annotations.empty());
}

// The song has three lines, the middle one empty. Rows are per line here instead of per character,
// and the empty line gets none, so two remain.
TEST(ReadingDialog, WholeSongHasARowPerLineAndKeepsTheKindChosen) {
    AppFixture fx(oneSongLibrary("行了\n\n好 呀"));
    Harness ui(*fx.state);
    ui.click(ui.findShown(QStringLiteral("song-reading-button")));
    ASSERT_EVENTUALLY(ui.findShown(QStringLiteral("reading-dialog")));
    ui.settle();
    ASSERT_EQ(ui.findAllShown(QStringLiteral("reading-row")).size(), 2);
    EXPECT_EQ(texts(ui.findAllShown(QStringLiteral("reading-row"))[1], QStringLiteral("reading-character")),
              (QStringList{QStringLiteral("好"), QStringLiteral("呀")}));

    ui.click(ui.findShown(QStringLiteral("reading-choice-jyutping")));
    ASSERT_EVENTUALLY(ui.findShown(QStringLiteral("reading-choice-jyutping"))->property("active").toBool());
    ui.settle();
    EXPECT_EQ(activeTexts(ui.findAllShown(QStringLiteral("reading-row"))[0]),
              (QStringList{QStringLiteral("hang4"), QStringLiteral("liu5")}));
    ui.click(ui.findShown(QStringLiteral("close-button")));
    ASSERT_EVENTUALLY(!ui.findShown(QStringLiteral("reading-dialog")));
    EXPECT_TRUE(fx.state->active().annotations.empty());

    ui.click(ui.findShown(QStringLiteral("song-reading-button")));
    ASSERT_EVENTUALLY(ui.findShown(QStringLiteral("reading-dialog")));
    EXPECT_TRUE(ui.findShown(QStringLiteral("reading-choice-jyutping"))->property("active").toBool());
    ui.click(ui.findShown(QStringLiteral("reading-save-button")));
    ASSERT_EVENTUALLY(!ui.findShown(QStringLiteral("reading-dialog")));
    const auto& annotations = fx.state->active().annotations;
    ASSERT_EQ(annotations.size(), 4u);
    for (const auto& a : annotations)
        EXPECT_EQ(readingKindOf(a), ReadingKind::Jyutping) << a.text;
}

TEST(ReadingDialog, MenuDeletesReadingsApartFromMarks) {
    // Both annotations have type "mark"; the "reading" field is what sets the first apart. They
    // overlap on 0-0, so clicking it offers a delete button for each.
    AppFixture fx(
        oneSongLibrary("行了", R"([{"id":"r","type":"mark","text":"xíng","keys":["0-0"],"reading":"pinyin"},)"
                               R"({"id":"m","type":"mark","text":"延","keys":["0-0","0-1"]}])"));
    Harness ui(*fx.state);
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.cellCentre(QStringLiteral("0-0")));
    ASSERT_EVENTUALLY(ui.findShown(QStringLiteral("floating-menu")));
    ui.settle();
    QStringList danger;
    for (auto* button : ui.findAllShown(QStringLiteral("floating-danger-button")))
        danger << button->property("text").toString();
    EXPECT_EQ(danger, (QStringList{QStringLiteral("删除标注"), QStringLiteral("删除注音")}));
    ui.click(ui.findAllShown(QStringLiteral("floating-danger-button")).back());
    ASSERT_EVENTUALLY_EQ(fx.state->active().annotations.size(), std::size_t(1));
    EXPECT_EQ(fx.state->active().annotations[0].id, "m");
    EXPECT_TRUE(fx.state->selection().empty());
}

TEST(ReadingRowModel, RowsPerCharacterOrPerLine) {
    Song song;
    song.lyrics = "行了\n\n好 呀";
    // One flat entry per character, running on across line breaks and leaving out the space: 行 is
    // 0, 了 1, 好 2 and 呀 3.
    auto rows = songReadingRows(song, ReadingKind::Pinyin);
    ReadingRowModel model;
    // Attached before the first setRows so that it sees the later resets and data changes; Fatal
    // aborts the test on a breach of the model contract.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The flag groups characters by lyric line, giving two rows. The model is handed a pointer,
    // and the test later edits the entries behind it, so the vector must outlive that use.
    model.setRows(&rows, true);
    ASSERT_EQ(model.rowCount(), 2);
    const auto cells = model.data(model.index(1), ReadingRowModel::CellsRole).toList();
    ASSERT_EQ(cells.size(), 2);
    const auto ya = cells[1].toMap();
    // The index is the position in the flat list, not in the line, where 呀 would be 1. pickChanged
    // takes the same number and turns it back into a model row.
    EXPECT_EQ(ya[QStringLiteral("index")], 3);
    EXPECT_EQ(ya[QStringLiteral("character")], QStringLiteral("呀"));
    EXPECT_EQ(ya[QStringLiteral("candidates")].toStringList().front(), QStringLiteral("ya"));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    rows[3].picked = 1;
    // The model cannot notice the plain write to picked and has to be told. Entry 3 lies in the
    // second group, hence row 1 in the signal.
    model.pickChanged(3);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);

    model.setRows(&rows, false);
    EXPECT_EQ(model.rowCount(), 4);
    model.setRows(nullptr, false);
    EXPECT_EQ(model.rowCount(), 0);
}

// In the window: the library's undo waits while the readings dialog is open, and lyrics changed
// under the dialog end it without a reading saved (they would land on other characters).
TEST(ReadingDialog, UndoWaitsForTheDialogAndChangedLyricsEndIt) {
    AppFixture fx(oneSongLibrary("行了\n好呀"));
    fx.state->saveInitial();
    // This edit gives the library a step to undo. Without one, Ctrl+Z would leave the lyrics as
    // they are whether or not it waited for the dialog.
    fx.state->commit(editLyrics(fx.state->library(), "ab\n行了\n好呀", fx.now));
    LoadedUi ui(*fx.state, {1280, 900});
    ASSERT_TRUE(ui.window);
    QTest::mouseClick(ui.window, Qt::LeftButton, {},
                      ui.centreOf(ui.findShown(QStringLiteral("song-reading-button"))));
    ASSERT_EVENTUALLY(ui.findShown(QStringLiteral("reading-dialog")));

    QTest::keyClick(ui.window, Qt::Key_Z, Qt::ControlModifier);
    // Nothing is meant to change, so there is no condition to wait for; the pause lets a late undo
    // show itself.
    QTest::qWait(10);
    EXPECT_EQ(fx.state->active().lyrics, "ab\n行了\n好呀");
    EXPECT_TRUE(ui.findShown(QStringLiteral("reading-dialog")));

    // The open dialog was built with 行 at 1-0. After this edit 1-0 is 好, so a reading saved under
    // the old key would sit on the wrong character.
    fx.state->commit(editLyrics(fx.state->library(), "行了\n好呀", fx.now)); // as another way in would
    ASSERT_EVENTUALLY(!ui.findShown(QStringLiteral("reading-dialog")));
    EXPECT_TRUE(fx.state->active().annotations.empty());
}

// "全曲注音" never folds the board header's help text onto a second line where the header's other
// actions leave it one: at such widths it stands small beside the title. Blank lyrics show neither
// button, and give the lines the help text takes without it.
TEST(SongReadingButton, NeverWrapsTheBoardHelpText) {
    AppFixture app(oneSongLibrary("春眠不觉晓"));
    // The blank song is the yardstick: with neither button in its header, it shows how many lines
    // the help text needs at a given width.
    AppFixture blankApp(oneSongLibrary(" "));
    LoadedUi ui(*app.state, {1280, 800});
    LoadedUi blank(*blankApp.state, {1280, 800});
    ASSERT_TRUE(ui.window && blank.window);
    QQuickItem* help = ui.find(QStringLiteral("board-help"));
    QQuickItem* blankHelp = blank.find(QStringLiteral("board-help"));
    QQuickItem* full = ui.find(QStringLiteral("song-reading-button"));
    QQuickItem* compact = ui.find(QStringLiteral("song-reading-compact-button"));
    ASSERT_TRUE(help && blankHelp && full && compact);
    EXPECT_FALSE(blank.findShown(QStringLiteral("song-reading-button")) ||
                 blank.findShown(QStringLiteral("song-reading-compact-button")));
    int compactWidths = 0;
    for (int width = 900; width <= 1100; width += 6) {
        // Both windows get the same width, so that their line counts can be compared. The resize
        // has to be processed before the grab can lay out the new size.
        for (QQuickWindow* window : {ui.window, blank.window}) {
            window->resize(width, 800);
            QCoreApplication::processEvents();
            window->grabWindow(); // laid out
        }
        EXPECT_NE(full->isVisible(), compact->isVisible()) << width;
        compactWidths += compact->isVisible() ? 1 : 0;
        // Where the text wraps even without the button, the button is not the cause, so those
        // widths are left unjudged.
        if (blankHelp->property("lineCount").toInt() == 1) {
            EXPECT_EQ(help->property("lineCount").toInt(), 1) << width;
        }
    }
    EXPECT_GT(compactWidths, 0);
    // Small, it opens the same dialog.
    ui.window->resize(1000, 800);
    QCoreApplication::processEvents();
    // The sweep goes in steps of 6 and passes from 996 to 1002, so the small button is checked at
    // 1000 before it is clicked.
    ASSERT_TRUE(compact->isVisible());
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.centreOf(compact));
    ASSERT_EVENTUALLY(ui.findShown(QStringLiteral("reading-dialog")));
}
