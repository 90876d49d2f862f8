// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Undo and redo through the real window: every kind of change comes back in the store, a lyrics
// edit brings its annotations back, and the one-line fields keep Ctrl+Z for their own typing.
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include "core/editor/annotation_ops.hpp"
#include "core/library/library_ops.hpp"
#include "core/songs/song_ops.hpp"
#include "support/test_support.hpp"
#include "tests/shared/library_fixture.hpp"

using namespace cantiva;
using namespace cantiva::testing;

namespace {

// The songs share the same two lines of lyrics, and the typing tests spell out their expected text
// from them. B and C take the default, an empty JSON array, so they start without annotations.
SongFixture song(const std::string& id, const std::string& name, const std::string& annotations = "[]") {
    return {id, name, "一二三 四五\n六七", annotations};
}

// The ids and keys are used again below: n1 is deleted by its id, and the selection in the first
// test picks 0-1, one of the two keys m1 covers.
const std::string kMarks =
    R"([{"id":"m1","type":"mark","text":"延","keys":["0-1","0-2"]},{"id":"n1","type":"note","text":"轻","keys":["1-0"]}])";
// Songs A, B, C named 甲 乙 丙; A active, with a mark and a note.
const std::string kLibrary =
    LibraryFixture{{song("A", "甲", kMarks), song("B", "乙"), song("C", "丙")}, "A"}.json();

// The stored songs without the active id: undo may make another song active.
std::string storedSongs(const AppFixture& app) {
    // The cut is made at the last match, so the same characters earlier in the document would not
    // shorten the songs. With nothing stored the result is an empty string, and a document without
    // the marker comes back whole, because substr takes npos as "to the end".
    const std::string doc = app.storedDocument().value_or("");
    return doc.substr(0, doc.rfind(",\"activeSongId\""));
}

// Handling the queued events is not enough for items that were just created or moved. Grabbing the
// window renders a frame, which runs the pending layout, so positions and visibility are up to
// date when the test reads them.
void settle(LoadedUi& ui) {
    QCoreApplication::processEvents();
    ui.window->grabWindow();
}

// Takes the platform's first binding for the key and splits it, since keyClick wants key and
// modifiers apart: where Undo is Ctrl+Z this sends Key_Z with ControlModifier.
void press(LoadedUi& ui, QKeySequence::StandardKey key) {
    const QKeyCombination combo = QKeySequence(key)[0];
    QTest::keyClick(ui.window, combo.key(), combo.keyboardModifiers());
    settle(ui);
}

// Rows of the song list share one object name, so songId tells them apart. Without it the first
// visible match is taken, and null means that nothing by that name is on screen.
QQuickItem* shown(LoadedUi& ui, const QString& name, const QString& songId = {}) {
    for (QQuickItem* i : ui.findAllShown(name))
        if (songId.isEmpty() || i->property("songId").toString() == songId)
            return i;
    return nullptr;
}

// A null item records a fatal failure but leaves this helper alone; the calling test goes on to
// its next line. That is why the tests assert separately on items they use afterwards.
void click(LoadedUi& ui, QQuickItem* item) {
    ASSERT_TRUE(item);
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.centreOf(item));
    settle(ui);
}

} // namespace

TEST(Undo, EveryKindOfChangeIsTakenBackAndPutBackInTheStore) {
    AppFixture app(kLibrary);
    AppState& s = *app.state;
    s.saveInitial();
    Selection picked;
    picked.selectedKeys = {"0-1"};
    AnnotationDialog mark{AnnotationType::Mark, "⤴"};
    const std::function<LibraryState(const LibraryState&)> changes[] = {
        [&](const LibraryState& l) { return *songs::addSong(l, s.clock(), "新", "词"); },
        [&](const LibraryState& l) { return *songs::renameSong(l, "C", "丙丙", s.now()); },
        [&](const LibraryState& l) {
            return songs::toggleSongFlag(l, "B", songs::SongFlag::Favorite, s.now());
        },
        [&](const LibraryState& l) {
            return songs::toggleSongFlag(l, "B", songs::SongFlag::Pinned, s.now());
        },
        [&](const LibraryState& l) { return *songs::moveSong(l, "C", "A"); },
        [&](const LibraryState& l) { return *songs::selectSong(l, "A"); }, // no step of its own
        [&](const LibraryState& l) { return saveAnnotation(l, picked, mark, s.clock()).library; },
        [&](const LibraryState& l) { return deleteAnnotation(l, "n1", s.now()); },
        [&](const LibraryState& l) {
            return deleteAnnotationsBySelection(l, picked, AnnotationType::Mark, s.now()).library;
        },
        [&](const LibraryState& l) { return editLyrics(l, "新词", s.now()); },
        [&](const LibraryState& l) { return songs::deleteSong(l, "B", s.clock())->state; },
    };
    std::vector<std::string> stored{storedSongs(app)};
    for (const auto& change : changes) {
        s.commit(change(s.library()));
        if (storedSongs(app) != stored.back())
            stored.push_back(storedSongs(app));
    }
    ASSERT_EQ(stored.size(), 11u);
    for (std::size_t i = stored.size() - 1; i-- > 0;) {
        ASSERT_TRUE(s.history().canUndo());
        s.history().undo();
        EXPECT_EQ(storedSongs(app), stored[i]) << "undo to step " << i;
    }
    EXPECT_FALSE(s.history().canUndo());
    for (std::size_t i = 1; i < stored.size(); ++i) {
        s.history().redo();
        EXPECT_EQ(storedSongs(app), stored[i]) << "redo to step " << i;
    }
    EXPECT_FALSE(s.history().canRedo());
}

// Types into the middle of the annotated lyrics, which drops both the mark and the note, then
// follows text, annotations, cursor and focus through undo and redo.
TEST(Undo, CtrlZInTheLyricsFieldBringsBackTheLyricsAndTheAnnotationsTheEditRemoved) {
    AppFixture app(kLibrary);
    LoadedUi ui(*app.state, {1280, 900});
    ASSERT_TRUE(ui.window);
    app.state->saveInitial();
    auto* field = ui.find(QStringLiteral("lyrics-textarea"));
    ASSERT_TRUE(field);
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.centreOf(field));
    // The click leaves the cursor somewhere in the middle of the field. Ctrl+Home and one step
    // right put it at position 1, after 一, so x and y land between 一 and 二.
    QTest::keyClick(ui.window, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(ui.window, Qt::Key_Right);
    QTest::keyClick(ui.window, Qt::Key_X);
    QTest::keyClick(ui.window, Qt::Key_Y);
    settle(ui);
    EXPECT_EQ(activeSong(app.state->library()).lyrics, "一xy二三 四五\n六七");
    EXPECT_TRUE(activeSong(app.state->library()).annotations.empty());

    press(ui, QKeySequence::Undo); // one typing run, one step
    // The whole document is compared as text, so lyrics, both annotations and the active song must
    // all be back exactly as they were.
    EXPECT_EQ(app.storedDocument(), kLibrary);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("一二三 四五\n六七"));
    EXPECT_EQ(field->property("cursorPosition").toInt(), 1); // where the edit was
    EXPECT_TRUE(field->hasActiveFocus());

    press(ui, QKeySequence::Redo);
    EXPECT_EQ(activeSong(app.state->library()).lyrics, "一xy二三 四五\n六七");
    EXPECT_TRUE(activeSong(app.state->library()).annotations.empty());
    // Redo leaves the cursor behind the two characters it put back: 1 + 2 = 3.
    EXPECT_EQ(field->property("cursorPosition").toInt(), 3);

    // Outside the field the window's keys do the same.
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.centreOf(ui.find(QStringLiteral("focus-sink"))));
    // The focus is set explicitly, so the next key surely does not go through the lyrics field.
    ui.find(QStringLiteral("focus-sink"))->forceActiveFocus();
    press(ui, QKeySequence::Undo);
    EXPECT_EQ(app.storedDocument(), kLibrary);
}

// Ctrl+Y and Ctrl+Shift+Z both redo, in the lyrics field and outside it, on every platform.
TEST(Undo, CtrlYAndCtrlShiftZBothRedo) {
    AppFixture app(kLibrary);
    LoadedUi ui(*app.state, {1280, 900});
    ASSERT_TRUE(ui.window);
    app.state->saveInitial();
    auto* field = ui.find(QStringLiteral("lyrics-textarea"));
    ASSERT_TRUE(field);
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.centreOf(field));
    QTest::keyClick(ui.window, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(ui.window, Qt::Key_X);
    settle(ui);
    const std::string typed = activeSong(app.state->library()).lyrics;
    // Checked first, because the redo rounds below would prove nothing if the typing had not
    // changed the lyrics.
    ASSERT_EQ(typed, "x一二三 四五\n六七");
    const QKeyCombination redoKeys[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_Y),
                                        QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)};
    // The click above left the focus in the field, so that round has to come first; the second
    // moves the focus out and nothing moves it back.
    for (const bool inField : {true, false}) {
        if (!inField)
            ui.find(QStringLiteral("focus-sink"))->forceActiveFocus();
        for (const QKeyCombination redo : redoKeys) {
            SCOPED_TRACE(QKeySequence(redo).toString().toStdString() +
                         (inField ? " in the field" : " outside"));
            // Every round undoes the typing and redoes it, which leaves one step to undo for the
            // next of the four rounds.
            press(ui, QKeySequence::Undo);
            ASSERT_EQ(app.storedDocument(), kLibrary);
            // The keys are sent directly because press knows only the platform's first binding for
            // Redo, which is one of these two at most.
            QTest::keyClick(ui.window, redo.key(), redo.keyboardModifiers());
            settle(ui);
            EXPECT_EQ(activeSong(app.state->library()).lyrics, typed);
            // The library and the field hold the text separately, so both are checked.
            EXPECT_EQ(field->property("text").toString(), QString::fromStdString(typed));
        }
    }
}

TEST(Undo, OneLineFieldsKeepCtrlZForTheirTypingAndDialogsKeepTheLibrary) {
    AppFixture app(kLibrary);
    LoadedUi ui(*app.state, {1280, 900});
    ASSERT_TRUE(ui.window);
    app.state->saveInitial();
    click(ui, findBelowByName(shown(ui, QStringLiteral("song-item-wrap"), QStringLiteral("C")),
                              QStringLiteral("song-more-button")));
    click(ui, findBelowByName(shown(ui, QStringLiteral("song-menu")),
                              QStringLiteral("song-menu-favorite"))); // a step the field must not take
    ASSERT_TRUE(findSong(app.state->library(), "C")->isFavorite);
    QTest::mouseDClick(ui.window, Qt::LeftButton, {},
                       ui.centreOf(shown(ui, QStringLiteral("song-item-wrap"), QStringLiteral("C"))));
    settle(ui);
    QQuickItem* input = shown(ui, QStringLiteral("inline-name-input"));
    ASSERT_TRUE(input);
    ASSERT_TRUE(input->hasActiveFocus());
    QTest::keyClick(ui.window, Qt::Key_End);
    QTest::keyClick(ui.window, Qt::Key_X);
    settle(ui);
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("丙x"));
    press(ui, QKeySequence::Undo);
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("丙"));
    EXPECT_TRUE(findSong(app.state->library(), "C")->isFavorite);
    QTest::keyClick(ui.window, Qt::Key_Escape);
    settle(ui);

    // The delete confirmation is open: the library stays as it is.
    click(ui, findBelowByName(shown(ui, QStringLiteral("song-item-wrap"), QStringLiteral("B")),
                              QStringLiteral("song-more-button")));
    click(ui, findBelowByName(shown(ui, QStringLiteral("song-menu")), QStringLiteral("danger-menu-item")));
    QQuickItem* confirm = shown(ui, QStringLiteral("confirm-modal"));
    ASSERT_TRUE(confirm);
    press(ui, QKeySequence::Undo);
    EXPECT_TRUE(findSong(app.state->library(), "C")->isFavorite);
    click(ui, findBelowByName(confirm, QStringLiteral("confirm-cancel")));

    // Every other dialog keeps it too, whichever way undo is asked for.
    struct Opener {
        const char* button;
        const char* dialog;
        const char* close;
    };
    const Opener openers[] = {
        {"add-song-button", "song-dialog", "song-dialog-cancel"},
        {"song-reading-button", "reading-dialog", "close-button"},
        {"preview-export-button", "poster-modal", "poster-close-button"},
    };
    for (const Opener& o : openers) {
        click(ui, shown(ui, QLatin1String(o.button)));
        QQuickItem* dialog = shown(ui, QLatin1String(o.dialog));
        ASSERT_TRUE(dialog) << o.dialog;
        press(ui, QKeySequence::Undo);
        app.state->history().undo();
        EXPECT_TRUE(findSong(app.state->library(), "C")->isFavorite) << o.dialog;
        click(ui, findBelowByName(dialog, QLatin1String(o.close)));
        EXPECT_FALSE(shown(ui, QLatin1String(o.dialog))) << o.dialog;
    }
    press(ui, QKeySequence::Undo);
    EXPECT_FALSE(findSong(app.state->library(), "C")->isFavorite);
}
