// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/editor/reading_groups.hpp"
#include "core/editor/reading_ops.hpp"
#include "core/library/library_ops.hpp"

using namespace cantiva;

// A song's readings are listed as one entry per kind, where the kind's first reading stands, and
// that entry deletes the kind's readings only, marks and the other kind staying.
TEST(ReadingGroups, OneEntryPerKindThatDeletesThatKind) {
    Song song;
    song.id = "s";
    song.lyrics = "银行很远";
    song.annotations = {Annotation{"m", "mark", "换气", {"0-3"}, {}},
                        makeReadingMark("p1", "0-0", "yín", ReadingKind::Pinyin),
                        makeReadingMark("j1", "0-0", "ngan4", ReadingKind::Jyutping),
                        makeReadingMark("p2", "0-1", "háng", ReadingKind::Pinyin)};
    const auto groups = readingGroups(song);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].kind, ReadingKind::Pinyin);
    EXPECT_EQ(groups[0].first, 1u);
    EXPECT_EQ(groups[0].keys, (std::vector<CharKey>{"0-0", "0-1"}));
    EXPECT_EQ(readingGroupText(groups[0]), "拼音 · 2 字");
    EXPECT_EQ(readingGroupText(groups[1]), "粤拼 · 1 字");
    EXPECT_EQ(readingGroupKind(readingGroupId(ReadingKind::Jyutping)), ReadingKind::Jyutping);
    EXPECT_FALSE(readingGroupKind("m").has_value());

    LibraryState library;
    library.songs = SharedSongs{song};
    library.activeSongId = "s";
    const LibraryState after = deleteReadingsOfKind(library, ReadingKind::Pinyin, 9);
    std::vector<std::string> left;
    for (const auto& a : activeSong(after).annotations)
        left.push_back(a.id);
    EXPECT_EQ(left, (std::vector<std::string>{"m", "j1"}));
    EXPECT_EQ(activeSong(after).updatedAt, 9);
    EXPECT_EQ(deleteReadingsOfKind(after, ReadingKind::Pinyin, 10), after);
}

// "删除注音" over characters with both kinds asks which; either kind goes alone.
TEST(ReadingGroups, DeletingBySelectionCanTakeOneKind) {
    Song song;
    song.id = "s";
    song.lyrics = "银行";
    song.annotations = {makeReadingMark("p", "0-0", "yín", ReadingKind::Pinyin),
                        makeReadingMark("j", "0-0", "ngan4", ReadingKind::Jyutping),
                        makeReadingMark("p2", "0-1", "háng", ReadingKind::Pinyin)};
    LibraryState library;
    library.songs = SharedSongs{song};
    library.activeSongId = "s";
    Selection both;
    both.selectedKeys = {"0-0"};
    Selection one;
    one.selectedKeys = {"0-1"};
    EXPECT_TRUE(selectionHasBothReadingKinds(library, both));
    EXPECT_FALSE(selectionHasBothReadingKinds(library, one));
    const EditorStep step = deleteReadingsBySelection(library, both, 5, ReadingKind::Jyutping);
    ASSERT_TRUE(step.libraryChanged);
    std::vector<std::string> left;
    for (const auto& a : activeSong(step.library).annotations)
        left.push_back(a.id);
    EXPECT_EQ(left, (std::vector<std::string>{"p", "p2"}));
    EXPECT_EQ(activeSong(deleteReadingsBySelection(library, both, 5).library).annotations.size(), 1u);
}
