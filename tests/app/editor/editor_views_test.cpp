// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "app/board/lyrics_board.hpp"
#include "app/state/editor_controller.hpp"
#include "core/library/library_ops.hpp"
#include "editor_harness.hpp"
#include "support/eventually.hpp"
#include "support/property_notifications.hpp"
#include "support/test_support.hpp"

using namespace cantiva;
using namespace cantiva::testing;

namespace {

// Drives the lyrics editor with mouse and keyboard events, then checks the outcome in the
// selection held by AppState, in the QML items found by object name, and in the stored document.
// The window tests build an AppFixture first and put a Harness on its state, so the state outlives
// the window. Cells are addressed by zero-based line and character, so "1-2" is the third
// character of the second line. The floating menu is waited for before it is used. The closing
// test needs no window: it drives an EditorController directly and checks its property
// notifications.
std::vector<std::string> keysOf(const AppState& state) {
    return state.selection().selectedKeys;
}

} // namespace

TEST(EditorViews, ClickOnACellShowsTheMenuBesideIt) {
    AppFixture fx(oneSongLibrary("春眠不觉晓\n处处闻啼鸟"));
    Harness ui(*fx.state);
    ASSERT_TRUE(ui.board);
    const QRectF cell = ui.cellInWindow(QStringLiteral("1-2"));
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, cell.center().toPoint());
    EXPECT_EQ(keysOf(*fx.state), std::vector<std::string>{"1-2"});
    ASSERT_EVENTUALLY(ui.findShown(QStringLiteral("floating-menu")));
    auto* menu = ui.findShown(QStringLiteral("floating-menu"));
    const QPointF at = menu->mapToScene(QPointF(0, 0));
    // The menu's corner sits 8 to the right of the cell's right edge and 44 above its top, in
    // scene coordinates: a cell ending at 300 with its top at 200 puts it at (308, 156).
    EXPECT_DOUBLE_EQ(at.x(), cell.right() + 8);
    EXPECT_DOUBLE_EQ(at.y(), cell.top() - 44);
    EXPECT_EQ(ui.findAllShown(QStringLiteral("floating-danger-button")).size(), 0);
    EXPECT_TRUE(
        ui.probe().cellClasses(QStringLiteral("1-2")).startsWith(QStringLiteral("char-cell selected")));
    EXPECT_TRUE(ui.findShownByText(QStringLiteral("clear-selection-button"), QStringLiteral("清空选择")));
}

// The first line holds a at 0-0, b at 0-1, a space at 0-2, c at 0-3 and d at 0-4. The drag wanders
// over both lines and leaves the board before the button goes up.
TEST(EditorViews, DragAcrossCellsEndsOverTheSidebar) {
    AppFixture fx(oneSongLibrary("ab cd\nxyz"));
    Harness ui(*fx.state);
    QTest::mousePress(ui.window, Qt::LeftButton, {}, ui.cellCentre(QStringLiteral("0-4")));
    // The pointer is over 0-4 twice, once at the press and once here, so five visits must yield
    // four keys: returning to a picked cell neither adds it again nor drops it.
    for (const char* key : {"0-3", "1-1", "0-4", "0-1"})
        QTest::mouseMove(ui.window, ui.cellCentre(QLatin1String(key)));
    const QRectF space = ui.board->mapRectToScene(ui.probe().elementRect(0, 2));
    QTest::mouseMove(ui.window, space.center().toPoint()); // spaces are never picked
    QTest::mouseMove(ui.window, QPoint(100, 400));
    EXPECT_TRUE(fx.state->selection().isDragging);
    QTest::mouseRelease(ui.window, Qt::LeftButton, {}, QPoint(100, 400));
    // Keys stay in the order they were picked, not in reading order.
    EXPECT_EQ(keysOf(*fx.state), (std::vector<std::string>{"0-4", "0-3", "1-1", "0-1"}));
    EXPECT_FALSE(fx.state->selection().isDragging);
    ASSERT_EVENTUALLY(ui.findShown(QStringLiteral("floating-menu")));
    auto* menu = ui.findShown(QStringLiteral("floating-menu"));
    // The anchor combines the picked cells: x comes from 0-4, the rightmost one, although the drag
    // ended on 0-1, and y from the upper line although 1-1 was picked too.
    EXPECT_DOUBLE_EQ(menu->mapToScene(QPointF(0, 0)).x(), ui.cellInWindow(QStringLiteral("0-4")).right() + 8);
    EXPECT_DOUBLE_EQ(menu->mapToScene(QPointF(0, 0)).y(), ui.cellInWindow(QStringLiteral("0-1")).top() - 44);

    // A press that starts on a space picks nothing and starts no drag.
    QTest::mousePress(ui.window, Qt::LeftButton, {}, space.center().toPoint());
    QTest::mouseMove(ui.window, ui.cellCentre(QStringLiteral("0-3")));
    QTest::mouseRelease(ui.window, Qt::LeftButton, {}, ui.cellCentre(QStringLiteral("0-3")));
    // The four keys from the first drag are gone as well, so a gesture begun on a space clears the
    // earlier selection.
    EXPECT_EQ(fx.state->selection(), clearSelection());
    EXPECT_TRUE(ui.probe().hitsCellOrSpace(space.center()));
    EXPECT_FALSE(ui.probe().hitsCellOrSpace(QPointF(ui.board->mapToScene(QPointF(5, 5)))));
}

TEST(EditorViews, SavingAPresetMarkDrawsStoresAndListsIt) {
    AppFixture fx(oneSongLibrary("春眠不觉晓"));
    Harness ui(*fx.state);
    // Picked right to left; stored in key order.
    QTest::mousePress(ui.window, Qt::LeftButton, {}, ui.cellCentre(QStringLiteral("0-3")));
    QTest::mouseMove(ui.window, ui.cellCentre(QStringLiteral("0-2")));
    QTest::mouseMove(ui.window, ui.cellCentre(QStringLiteral("0-1")));
    QTest::mouseRelease(ui.window, Qt::LeftButton, {}, ui.cellCentre(QStringLiteral("0-1")));
    ASSERT_EVENTUALLY(ui.findShown(QStringLiteral("floating-menu")));
    ui.click(ui.find(QStringLiteral("floating-mark-button")));

    EXPECT_EQ(ui.findShown(QStringLiteral("floating-menu")), nullptr);
    EXPECT_EQ(ui.find(QStringLiteral("selected-text"))->property("text").toString(),
              QStringLiteral("眠不觉"));
    EXPECT_EQ(ui.find(QStringLiteral("selected-count"))->property("text").toString(),
              QStringLiteral("3 个字"));
    const auto presets = ui.findAllShown(QStringLiteral("preset-button"));
    ASSERT_EQ(presets.size(), 11);
    ui.settle();
    for (auto* p : presets) {
        EXPECT_FALSE(p->property("active").toBool());
        // On whole pixels, so that each 1px border is one column of pixels.
        const QPointF at = p->mapToScene({0, 0});
        EXPECT_EQ(at.x(), std::round(at.x())) << p->property("text").toString().toStdString();
        EXPECT_EQ(p->width(), std::round(p->width())) << p->property("text").toString().toStdString();
    }

    auto* yan = ui.findShownByText(QStringLiteral("preset-button"), QStringLiteral("延"));
    ui.click(yan);
    EXPECT_TRUE(yan->property("active").toBool());
    EXPECT_EQ(ui.find(QStringLiteral("mark-input"))->property("text").toString(), QStringLiteral("延"));
    ui.click(ui.find(QStringLiteral("save-button")));

    EXPECT_EQ(fx.state->selection(), clearSelection());
    EXPECT_EQ(ui.findShown(QStringLiteral("floating-menu")), nullptr);
    // Start, middle and end follow the sorted keys. Had the pick order 0-3, 0-2, 0-1 been kept,
    // start and end would be swapped.
    EXPECT_EQ(ui.probe().cellClasses(QStringLiteral("0-1")), QStringLiteral("char-cell has-mark mark-start"));
    EXPECT_EQ(ui.probe().cellClasses(QStringLiteral("0-2")),
              QStringLiteral("char-cell has-mark mark-middle"));
    EXPECT_EQ(ui.probe().cellClasses(QStringLiteral("0-3")), QStringLiteral("char-cell has-mark mark-end"));
    EXPECT_EQ(ui.probe().topChips(QStringLiteral("0-2")), QStringList{QStringLiteral("延")});
    // A line without chips is 64 high, as the lyrics typing test below shows, so the row for the
    // mark's chip adds 30.
    EXPECT_EQ(ui.probe().rowHeight(0), 94);
    const auto items = ui.findAll(QStringLiteral("annotation-item"));
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->property("text").toString(), QStringLiteral("延"));
    EXPECT_EQ(items[0]->property("target").toString(), QStringLiteral("对象：眠不觉"));
    // With value_or an absent document fails the search below and prints as empty text. The
    // fragment starts after the id, which the test does not choose.
    const auto stored = fx.storedDocument().value_or("");
    EXPECT_NE(stored.find(R"("type":"mark","text":"延","keys":["0-1","0-2","0-3"])"), std::string::npos)
        << stored;
}

// The limit counts UTF-16 units. Each of the pasted characters takes one, so ten of the fifteen
// survive, and the cut keeps the front of the text.
TEST(EditorViews, MarkFieldTakesTenUtf16UnitsAndBlankDraftsAsk) {
    AppFixture fx(oneSongLibrary("春眠"));
    Harness ui(*fx.state);
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.cellCentre(QStringLiteral("0-0")));
    ASSERT_EVENTUALLY(ui.findShown(QStringLiteral("floating-menu")));
    ui.click(ui.find(QStringLiteral("floating-mark-button")));
    auto* field = ui.find(QStringLiteral("mark-input"));
    ui.click(field);
    QGuiApplication::clipboard()->setText(QStringLiteral("一二三四五六七八九十甲乙丙丁戊"));
    QTest::keySequence(ui.window, QKeySequence::Paste);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("一二三四五六七八九十"));
    QTest::keyClick(ui.window, Qt::Key_A); // typing past the limit has no effect
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("一二三四五六七八九十"));

    // The full field would take nothing more, so its content is selected first and the paste
    // replaces it.
    QTest::keySequence(ui.window, QKeySequence::SelectAll);
    // Two ASCII spaces around an ideographic space, U+3000: three units, well under the limit, so
    // it is the blankness that gets the draft turned down.
    QGuiApplication::clipboard()->setText(QStringLiteral(" \u3000 "));
    QTest::keySequence(ui.window, QKeySequence::Paste);
    ui.click(ui.find(QStringLiteral("save-button")));
    EXPECT_EQ(fx.dialogs.messages, QStringList{QStringLiteral("请选择或输入标注内容")});
    EXPECT_NE(ui.findShown(QStringLiteral("mark-input")), nullptr); // the dialog stays open with the blanks
    EXPECT_EQ(field->property("text").toString(), QStringLiteral(" \u3000 "));
    EXPECT_EQ(keysOf(*fx.state), std::vector<std::string>{"0-0"});
    ui.click(ui.find(QStringLiteral("cancel-button")));
    EXPECT_EQ(ui.findShown(QStringLiteral("mark-input")), nullptr);
    EXPECT_EQ(keysOf(*fx.state), std::vector<std::string>{"0-0"}); // still selected, no menu
    EXPECT_EQ(ui.findShown(QStringLiteral("floating-menu")), nullptr);
}

// A character outside the BMP takes two of the ten units and is never cut in half: typed past the
// limit it is refused whole (the caret stays), pasted past it the paste ends before it.
TEST(EditorViews, MarkFieldNeverSplitsASurrogatePair) {
    AppFixture fx(oneSongLibrary("春眠"));
    Harness ui(*fx.state);
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.cellCentre(QStringLiteral("0-0")));
    ASSERT_EVENTUALLY(ui.findShown(QStringLiteral("floating-menu")));
    ui.click(ui.find(QStringLiteral("floating-mark-button")));
    auto* field = ui.find(QStringLiteral("mark-input"));
    ui.click(field);
    const QString grin = QStringLiteral("\U0001F600");
    // keyClick sends a single character, but this emoji is a pair of UTF-16 units. sendKeyEvent
    // carries both in one event, as one typed character.
    const auto typeGrin = [&] { QTest::sendKeyEvent(QTest::Click, ui.window, Qt::Key_unknown, grin, {}); };
    const auto typeText = [&](const char* text) {
        for (; *text; ++text)
            QTest::keyClick(ui.window, *text);
    };
    const auto shows = [&](const QString& text) { EXPECT_EQ(field->property("text").toString(), text); };

    typeText("1234567");
    typeGrin(); // 9 units: fits
    shows(QStringLiteral("1234567") + grin);
    // One Backspace takes the whole pair, back to 7 units. If half of it stayed, the two digits
    // would make 10 and the text checked below would differ.
    QTest::keyClick(ui.window, Qt::Key_Backspace);
    typeText("89");
    typeGrin(); // 11 units: refused
    shows(QStringLiteral("123456789"));
    QTest::keyClick(ui.window, Qt::Key_Home);
    // Tried at the front as well: a field that made room by trimming its end would show the emoji
    // and lose digits here.
    typeGrin();
    shows(QStringLiteral("123456789"));
    EXPECT_EQ(field->property("cursorPosition").toInt(), 0);

    QTest::keyClick(ui.window, Qt::Key_End);
    // Down to 8 units, which leaves room for 2. The clipboard gets 4, so "ab" fills the field and
    // the emoji stays out entirely.
    QTest::keyClick(ui.window, Qt::Key_Backspace);
    QGuiApplication::clipboard()->setText(QStringLiteral("ab") + grin);
    QTest::keySequence(ui.window, QKeySequence::Paste);
    shows(QStringLiteral("12345678ab"));
    EXPECT_EQ(field->property("cursorPosition").toInt(), 10);
    ui.click(ui.find(QStringLiteral("save-button")));
    ASSERT_EQ(activeSong(fx.state->library()).annotations.size(), 1u);
    EXPECT_EQ(activeSong(fx.state->library()).annotations[0].text, "12345678ab");
}

// The mark covers four cells and the note sits on one of them, so a click on 0-2 touches both
// while the mark reaches beyond the selection.
TEST(EditorViews, DeleteBySelectionRemovesWholeMarksOnly) {
    AppFixture fx(oneSongLibrary("春眠不觉晓",
                                 R"([{"id":"m","type":"mark","text":"延","keys":["0-0","0-1","0-2","0-3"]},
        {"id":"n","type":"note","text":"轻声","keys":["0-2"]}])"));
    Harness ui(*fx.state);
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.cellCentre(QStringLiteral("0-2")));
    ASSERT_EVENTUALLY(ui.findShown(QStringLiteral("floating-menu")));
    ASSERT_TRUE(ui.findShownByText(QStringLiteral("floating-danger-button"), QStringLiteral("删除备注")));
    ui.click(ui.findShownByText(QStringLiteral("floating-danger-button"), QStringLiteral("删除标注")));
    ASSERT_EQ(activeSong(fx.state->library()).annotations.size(), 1u);
    EXPECT_EQ(activeSong(fx.state->library()).annotations[0].id, "n");
    EXPECT_EQ(fx.state->selection(), clearSelection());
    // 0-0 was never selected, yet it loses the mark: the annotation goes as a whole instead of
    // shrinking to the other three keys.
    EXPECT_EQ(ui.probe().cellClasses(QStringLiteral("0-0")), QStringLiteral("char-cell"));
    EXPECT_EQ(ui.probe().bottomChips(QStringLiteral("0-2")), QStringList{QStringLiteral("轻声")});
    ASSERT_EVENTUALLY_EQ(ui.findAll(QStringLiteral("annotation-item")).size(),
                         1); // removed entries go at the next turn
}

// Deleting from the menu clears the selection; deleting through the list leaves it, so the menu
// stays open and has to drop the button for a mark that is gone.
TEST(EditorViews, DeletingFromTheListKeepsTheMenuAndFollowsIt) {
    AppFixture fx(oneSongLibrary("春眠", R"([{"id":"m","type":"mark","text":"延","keys":["0-0"]}])"));
    Harness ui(*fx.state);
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.cellCentre(QStringLiteral("0-0")));
    ASSERT_EVENTUALLY(
        ui.findShownByText(QStringLiteral("floating-danger-button"), QStringLiteral("删除标注")));
    ui.click(ui.find(QStringLiteral("annotation-delete-button")));
    EXPECT_NE(ui.findShown(QStringLiteral("floating-menu")), nullptr);
    EXPECT_FALSE(ui.findShownByText(QStringLiteral("floating-danger-button"), QStringLiteral("删除标注")));
    EXPECT_EQ(keysOf(*fx.state), std::vector<std::string>{"0-0"});
    ASSERT_EVENTUALLY(ui.findAll(QStringLiteral("annotation-item")).isEmpty());
}

TEST(EditorViews, TypingInTheLyricsClearsAnnotationsAndSelection) {
    AppFixture fx(oneSongLibrary("春眠", R"([{"id":"m","type":"mark","text":"延","keys":["0-0"]}])"));
    Harness ui(*fx.state);
    auto* area = ui.find(QStringLiteral("lyrics-textarea"));
    ui.click(area);
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.cellCentre(QStringLiteral("0-1")));
    EXPECT_TRUE(area->hasActiveFocus()); // a press on a cell leaves the focus where it was
    // The keys are sent after the click on the cell, so they reach the lyrics only because the
    // text area kept the focus.
    QTest::keyClick(ui.window, Qt::Key_End);
    QTest::keyClick(ui.window, Qt::Key_X);
    EXPECT_EQ(activeSong(fx.state->library()).lyrics, "春眠x");
    EXPECT_TRUE(activeSong(fx.state->library()).annotations.empty());
    EXPECT_EQ(fx.state->selection(), clearSelection());
    ASSERT_EVENTUALLY(ui.findAll(QStringLiteral("annotation-item")).isEmpty());
    EXPECT_TRUE(ui.probe().topChips(QStringLiteral("0-0")).isEmpty());
    EXPECT_EQ(ui.probe().rowHeight(0), 64);
    const auto stored = fx.storedDocument().value_or("");
    EXPECT_NE(stored.find(R"("lyrics":"春眠x","annotations":[])"), std::string::npos) << stored;

    // Blank lyrics give way to the empty text.
    QTest::keySequence(ui.window, QKeySequence::SelectAll);
    QTest::keyClick(ui.window, Qt::Key_Space);
    EXPECT_FALSE(ui.board->isVisible());
}

// QML reads the editor through bindings: each change must notify exactly what it touched.
TEST(EditorController, EachChangeNotifiesThePropertiesItTouches) {
    AppFixture fx(oneSongLibrary("春眠不觉晓"));
    AppState& state = *fx.state;
    EditorController editor(&state);
    PropertyNotifications notifications(editor);
    // Runs a whole pointer gesture on plain Selection values and hands only the finished one to
    // the state, so a pick makes a single setSelection call. The list must not be empty, since
    // front() is read.
    const auto pick = [&](const std::vector<std::string>& keys) {
        Selection selection = pressCell(clearSelection(), keys.front());
        for (const auto& key : keys)
            selection = enterCell(std::move(selection), key);
        auto released = releasePointer(std::move(selection));
        // Gives each key a cell box without a window: the last digit is the column, so "0-3"
        // becomes {120, 100, 156, 136}. The line is ignored, which suits the one-line song, and
        // columns must stay below 10.
        const auto box = [](const CharKey& key) {
            const double x = 40.0 * (key.back() - '0');
            return std::optional<CellBox>(CellBox{x, 100, x + 36, 136});
        };
        state.setSelection(placeMenuAnchor(std::move(released.selection), released.placeKeys, box, 0, 0));
    };
    using Kind = EditorController::AnnotationKind;
    // The steps run in order and each starts where the previous one ended. Opening the note dialog
    // needs the pick before it, and deleting marks needs the selection that closing the dialog
    // leaves in place.
    const struct {
        const char* what;
        std::function<void()> change;
        // The names are matched as one string, so their order counts too. A property that keeps
        // its value is absent: picking 0-4 after three other cells changes the count from 3 to 1,
        // but hasSelection and menuShown remain true and menuTop stays equal.
        std::string changed;
    } changes[] = {
        {"pick",
         [&] {
             pick({"0-1", "0-2", "0-3"});
         },
         "hasSelection selectedCount selectedText menuShown menuLeft menuTop"},
        {"pick another", [&] { pick({"0-4"}); }, "selectedCount selectedText menuLeft"},
        {"open the mark dialog", [&] { editor.openAnnotationDialog(Kind::Mark); },
         "menuShown menuLeft menuTop dialogMode"},
        {"type", [&] { editor.setDraft(QStringLiteral("延")); }, "draft"},
        {"save", [&] { editor.saveAnnotation(); },
         "hasAnnotations hasSelection selectedCount selectedText dialogMode draft"},
        {"pick the mark", [&] { pick({"0-4"}); },
         "hasSelection selectedCount selectedText menuShown menuLeft menuTop canDeleteMarks"},
        {"open the note dialog", [&] { editor.openAnnotationDialog(Kind::Note); },
         "menuShown menuLeft menuTop dialogMode presets"},
        {"close", [&] { editor.closeAnnotationDialog(); }, "dialogMode presets"},
        {"delete marks", [&] { editor.deleteAnnotationsBySelection(Kind::Mark); },
         "hasAnnotations hasSelection selectedCount selectedText canDeleteMarks"},
        {"clear the lyrics", [&] { editor.editLyrics(QString()); }, "lyricsBlank"},
    };
    for (const auto& c : changes) {
        c.change();
        EXPECT_EQ(notifications.changes(), c.changed) << c.what;
    }
}
