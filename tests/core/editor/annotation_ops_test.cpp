// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/editor/annotation_ops.hpp"
#include "core/editor/reading_marks.hpp"
#include "core/library/library_ops.hpp"

using namespace cantiva;
using Keys = std::vector<CharKey>;

namespace {

// Checks the editor's steps on annotations: open the dialog, save, delete by selection or by id,
// and replace the lyrics. Each step takes the state as a value and returns a new one, so the tests
// compare before and after without any shared state. The clock is fixed so that the id and the
// time of change can be written out as exact values.
const Clock kClock = Clock::fixed(1700000000123, 0x8000000000000ULL);

// The active song is the second in the list, so a step that worked on the first song instead would
// be caught.
LibraryState library(std::vector<Annotation> annotations) {
    Song other;
    other.id = "other";
    other.lyrics = "zz";
    Song song;
    song.id = "s1";
    song.lyrics = "abcdef\nxyz";
    song.annotations = std::move(annotations);
    return LibraryState{{other, song}, "s1"};
}

// The menu anchor is set so that a step which hides the menu makes a visible difference.
Selection held(Keys keys) {
    Selection s;
    s.selectedKeys = std::move(keys);
    s.menuAnchor = MenuAnchor{10, 20};
    return s;
}

Annotation ann(std::string id, std::string type, Keys keys) {
    return Annotation{std::move(id), std::move(type), "t", std::move(keys), {}};
}

std::vector<std::string> ids(const std::vector<Annotation>& list) {
    std::vector<std::string> out;
    for (const auto& a : list)
        out.push_back(a.id);
    return out;
}

} // namespace

TEST(AnnotationOps, PresetsInOrder) {
    EXPECT_EQ(kMarkPresets.front(), "⤴");
    EXPECT_EQ(kMarkPresets.back(), "换气");
    EXPECT_EQ(kNotePresets[3], "咬字清楚");
    EXPECT_EQ(kNotePresets.back(), "高音压缩");
}

TEST(AnnotationOps, OpenNeedsASelectionAndHidesTheMenu) {
    // Without a selected character there is nothing to annotate, so the dialog stays closed.
    const auto none = openAnnotationDialog({}, clearSelection(), AnnotationType::Mark);
    EXPECT_FALSE(none.dialog.type);
    // The draft left from before is dropped: "old" becomes empty. The selection survives, since
    // saving needs its keys, and only the menu goes.
    const auto open = openAnnotationDialog({std::nullopt, "old"}, held({"0-1"}), AnnotationType::Note);
    EXPECT_EQ(open.dialog, (AnnotationDialog{AnnotationType::Note, ""}));
    EXPECT_EQ(open.selection.selectedKeys, Keys{"0-1"});
    EXPECT_FALSE(open.selection.menuAnchor);
}

TEST(AnnotationOps, SaveTrimsAppendsSortedKeysAndClears) {
    // The keys are given out of order and come back as 0-4, 0-5, 1-2. Trimming takes the plain
    // space in front and also the ideographic space U+3000 behind.
    const auto step = saveAnnotation(library({ann("a", "mark", {"0-0"})}), held({"1-2", "0-5", "0-4"}),
                                     {AnnotationType::Mark, " 延\u3000"}, kClock);
    ASSERT_TRUE(step.libraryChanged);
    EXPECT_FALSE(step.message);
    const Song& song = activeSong(step.library);
    ASSERT_EQ(song.annotations.size(), 2u);
    const Annotation& added = song.annotations.back();
    EXPECT_EQ(added.id, "1700000000123-8");
    EXPECT_EQ(added.type, "mark");
    EXPECT_EQ(added.text, "延");
    EXPECT_EQ(added.keys, (Keys{"0-4", "0-5", "1-2"}));
    EXPECT_EQ(song.updatedAt, 1700000000123);
    EXPECT_EQ(step.library.songs[0].updatedAt, 0); // the other song is untouched
    EXPECT_EQ(step.selection, clearSelection());
    EXPECT_EQ(step.dialog, AnnotationDialog{});
}

TEST(AnnotationOps, SaveOfBlanksOnlyAsksAndChangesNothing) {
    for (const AnnotationType type : {AnnotationType::Mark, AnnotationType::Note}) {
        const auto before = library({});
        // The draft holds only blanks, so it is empty once trimmed. The user is asked for text,
        // and draft, selection and library stay as they were so that typing can go on.
        const auto step = saveAnnotation(before, held({"0-1"}), {type, " \u3000\n"}, kClock);
        EXPECT_FALSE(step.libraryChanged);
        EXPECT_EQ(step.message,
                  type == AnnotationType::Mark ? "请选择或输入标注内容" : "请选择或输入备注内容");
        EXPECT_EQ(step.library, before);
        EXPECT_EQ(step.dialog.draft, " \u3000\n");
        EXPECT_EQ(step.selection, held({"0-1"}));
    }
    EXPECT_FALSE(saveAnnotation(library({}), held({"0-1"}), {}, kClock).message); // no dialog open
}

// One shared character is enough: m1 covers 0-0 to 0-3 and goes as a whole although only 0-3 is
// selected. n1 is a note and m2 lies on another line, so both stay.
TEST(AnnotationOps, DeleteBySelectionRemovesWholeAnnotationsOfOneType) {
    const auto lib = library({ann("m1", "mark", {"0-0", "0-1", "0-2", "0-3"}), ann("n1", "note", {"0-2"}),
                              ann("m2", "mark", {"1-0"}), ann("m3", "mark", {"0-3"})});
    const auto sel = held({"0-3"});
    EXPECT_EQ(ids(overlappingMarks(lib, sel)), (std::vector<std::string>{"m1", "m3"}));
    EXPECT_TRUE(overlappingNotes(lib, sel).empty());

    const auto step = deleteAnnotationsBySelection(lib, sel, AnnotationType::Mark, 5);
    EXPECT_EQ(ids(activeSong(step.library).annotations), (std::vector<std::string>{"n1", "m2"}));
    EXPECT_EQ(step.selection, clearSelection());

    // Starts again from the full library. The only note covers 0-2, not the selected 0-3, so
    // nothing is deleted and the selection is not cleared either.
    const auto nothing = deleteAnnotationsBySelection(lib, sel, AnnotationType::Note, 5);
    EXPECT_FALSE(nothing.libraryChanged);
    EXPECT_EQ(nothing.library, lib);
    EXPECT_EQ(nothing.selection, sel);
}

// An annotation of a type this program does not know is neither a mark nor a note: selecting over
// it deletes nothing of it.
// Readings are stored as marks but are not marks to the singer: "删除标注" leaves them.
TEST(AnnotationOps, DeleteBySelectionLeavesUnknownTypesAndReadings) {
    const auto lib =
        library({ann("w", "weird", {"0-1"}), makeReadingMark("r", "0-1", "hóng", ReadingKind::Pinyin)});
    EXPECT_TRUE(overlappingMarks(lib, held({"0-1"})).empty());
    for (auto type : {AnnotationType::Mark, AnnotationType::Note})
        EXPECT_FALSE(deleteAnnotationsBySelection(lib, held({"0-1"}), type, 5).libraryChanged);
}

TEST(AnnotationOps, DeleteByIdAndEditLyrics) {
    const auto lib =
        library({ann("a", "mark", {"0-0"}), ann("b", "note", {"0-0"}), ann("a", "note", {"0-1"})});
    // Two annotations share the id "a", one a mark and one a note; both go, whatever their type.
    EXPECT_EQ(ids(activeSong(deleteAnnotation(lib, "a", 7)).annotations), std::vector<std::string>{"b"});
    // The lyrics are stored untrimmed, unlike an annotation's text. The annotations go with the
    // old lyrics, because their keys name positions in them.
    const auto edited = editLyrics(lib, " new\n", 9);
    EXPECT_EQ(activeSong(edited).lyrics, " new\n");
    EXPECT_TRUE(activeSong(edited).annotations.empty());
    EXPECT_EQ(activeSong(edited).updatedAt, 9);
}

// The times follow their lines (core/practice/line_time_carry); a song without times gets none.
TEST(AnnotationOps, EditLyricsCarriesLineTimes) {
    LibraryState lib = library({ann("a", "mark", {"0-0"})});
    EXPECT_TRUE(activeSong(editLyrics(lib, "new\nabcdef\nxyz", 9)).lineTimes.empty());
    lib.songs.edit(1).lineTimes = {1000, 2000};
    const LibraryState after = editLyrics(lib, "new\nabcdef\nxy", 9);
    const Song& edited = activeSong(after);
    EXPECT_EQ(edited.lineTimes, (LineTimes{std::nullopt, 1000, 2000}));
    EXPECT_TRUE(edited.annotations.empty());
}

// A typo fixed keeps the readings of every character it did not change; marks go as before.
TEST(AnnotationOps, EditLyricsKeepsTheReadingsOfUnchangedCharacters) {
    LibraryState lib =
        library({ann("m", "mark", {"0-0"}), makeReadingMark("r0", "0-0", "yín", ReadingKind::Pinyin),
                 makeReadingMark("r1", "0-1", "háng", ReadingKind::Pinyin)});
    lib.songs.edit(1).lyrics = "银航";
    const LibraryState after = editLyrics(lib, "银行", 9);
    const auto& kept = activeSong(after).annotations;
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].id, "r0");
    EXPECT_EQ(kept[0].keys, (std::vector<CharKey>{"0-0"}));
}
