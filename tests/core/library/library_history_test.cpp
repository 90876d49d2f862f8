// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Undo and redo over the library's changes: every kind of change comes back exactly, typing runs
// are one step, and a new change drops what could be redone.
#include <functional>
#include <gtest/gtest.h>

#include "core/editor/annotation_ops.hpp"
#include "core/library/library_document.hpp"
#include "core/library/library_history.hpp"
#include "core/library/library_ops.hpp"
#include "core/practice/take_ops.hpp"
#include "core/songs/song_ops.hpp"

using namespace cantiva;

namespace {

const Clock kClock = Clock::fixed(5000);

// Songs A, B, C; B active; A carries a mark, a note and a take.
LibraryState library() {
    LibraryState s;
    for (const char* id : {"A", "B", "C"}) {
        Song song;
        song.id = id;
        song.name = std::string("歌") + id;
        song.lyrics = "一二三\n四五";
        song.createdAt = song.updatedAt = 1;
        s.songs.push_back(song);
    }
    s.songs.edit(0).annotations = {{"m", "mark", "延", {"0-1", "0-2"}, {}}, {"n", "note", "轻", {"1-0"}, {}}};
    s.songs.edit(0).takes = {{"a.flac", -500, 60000, 1, 30, 100, 0, {}}};
    s.activeSongId = "B";
    return s;
}

Selection picked(std::vector<CharKey> keys) {
    Selection s;
    s.selectedKeys = std::move(keys);
    return s;
}

} // namespace

TEST(LibraryHistory, EveryKindOfChangeIsUndoneAndRedoneExactly) {
    using Change = std::function<LibraryState(LibraryState)>;
    struct Case {
        const char* what;
        Change change;
        bool onA = false; // made with A active (selecting a song is no step of its own)
    };
    const Case cases[] = {
        {"add", [](LibraryState s) { return *songs::addSong(std::move(s), kClock, "新", "词"); }, false},
        {"rename other song", [](LibraryState s) { return *songs::renameSong(std::move(s), "C", "丙", 9); },
         false},
        {"rename active", [](LibraryState s) { return *songs::renameActiveSong(std::move(s), "乙", 9); },
         false},
        {"favourite",
         [](LibraryState s) {
             return songs::toggleSongFlag(std::move(s), "A", songs::SongFlag::Favorite, 9);
         },
         false},
        {"pin",
         [](LibraryState s) { return songs::toggleSongFlag(std::move(s), "C", songs::SongFlag::Pinned, 9); },
         false},
        {"delete active", [](LibraryState s) { return songs::deleteSong(std::move(s), "B", kClock)->state; },
         false},
        {"delete other", [](LibraryState s) { return songs::deleteSong(std::move(s), "A", kClock)->state; },
         false},
        {"move", [](LibraryState s) { return *songs::moveSong(std::move(s), "C", "A"); }, false},
        {"lyrics edit", [&](LibraryState s) { return editLyrics(std::move(s), "一二三x\n四五", 9); }, true},
        {"add annotation",
         [&](LibraryState s) {
             AnnotationDialog dialog;
             dialog.type = AnnotationType::Mark;
             dialog.draft = "⤴";
             return saveAnnotation(std::move(s), picked({"1-1"}), dialog, kClock).library;
         },
         true},
        {"delete by selection",
         [&](LibraryState s) {
             return deleteAnnotationsBySelection(std::move(s), picked({"0-1"}), AnnotationType::Mark, 9)
                 .library;
         },
         true},
        {"delete from the list", [&](LibraryState s) { return deleteAnnotation(std::move(s), "n", 9); },
         true},
        {"add take",
         [](LibraryState s) {
             return *practice::addTake(std::move(s), "C", {"c.flac", 0, 2000, 9, 20, 90, 1, {}}, 9);
         },
         false},
        {"delete take", [](LibraryState s) { return *practice::deleteTake(std::move(s), "A", "a.flac", 9); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LibraryHistory history;
        const LibraryState before = c.onA ? *songs::selectSong(library(), "A") : library();
        const LibraryState after = c.change(before);
        ASSERT_NE(serializeLibrary(after), serializeLibrary(before));
        history.record(before, after, 100);
        ASSERT_TRUE(history.canUndo());

        const LibraryState undone = *history.undo(after);
        EXPECT_EQ(serializeLibrary(undone), serializeLibrary(before)); // the active song too
        EXPECT_FALSE(history.canUndo());
        EXPECT_TRUE(history.canRedo());

        const LibraryState redone = *history.redo(undone);
        EXPECT_EQ(serializeLibrary(redone), serializeLibrary(after));
        EXPECT_FALSE(history.canRedo());
    }
}

TEST(LibraryHistory, TypingRunsAreOneStepAndANewChangeDropsTheRedoSteps) {
    LibraryHistory history;
    LibraryState s = *songs::selectSong(library(), "A");
    const LibraryState start = s;
    const auto type = [&](const char* key, std::int64_t at) {
        LibraryState next = editLyrics(s, activeSong(s).lyrics + key, at);
        history.record(s, next, at);
        s = std::move(next);
    };
    type("a", 1000);
    type("b", 1900); // within a second of the last key: the same step
    type("c", 2800);
    history.record(s, *songs::selectSong(s, "B"), 2900); // selecting is no step
    type("d", 5000);                                     // after a pause: a step of its own
    EXPECT_EQ(history.size(), 2u);

    s = *history.undo(s);
    EXPECT_EQ(activeSong(s).lyrics, "一二三\n四五abc");
    s = *history.undo(s);
    EXPECT_EQ(serializeLibrary(s), serializeLibrary(start)); // annotations and updatedAt included
    EXPECT_FALSE(history.canUndo());

    // Typing after an undo is a step of its own, even within the run's second, and drops the redo.
    s = *history.redo(s);
    s = *history.undo(history.redo(s).value());
    type("x", 5100);
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.size(), 2u);
    EXPECT_EQ(activeSong(s).lyrics, "一二三\n四五abcx");
    EXPECT_EQ(activeSong(*history.undo(s)).lyrics, "一二三\n四五abc");
}

TEST(LibraryHistory, KeepsTheLastStepsUpToItsLimit) {
    LibraryHistory history(3);
    LibraryState s = library();
    for (int i = 0; i < 5; ++i) {
        LibraryState next = songs::toggleSongFlag(s, "C", songs::SongFlag::Favorite, i);
        history.record(s, next, i * 10000);
        s = std::move(next);
    }
    EXPECT_EQ(history.size(), 3u);
    for (int i = 0; i < 3; ++i)
        s = *history.undo(s);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(findSong(s, "C")->isFavorite); // as after the second toggle: two were too old to keep
}
