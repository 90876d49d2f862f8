// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/library/library_ops.hpp"
#include "core/songs/song_ops.hpp"

using namespace cantiva;
using namespace cantiva::songs;

namespace {

// Checks the operations that take one library state and give back the next: moving, deleting,
// adding, renaming, flagging and selecting songs. A test builds a small state from the helpers
// here, runs an operation on it and inspects what comes back. Apart from toggleSongFlag, which
// returns a plain state, the operations return a result that tests false when the request is
// refused, so ASSERT_TRUE stands before a result is dereferenced. Songs start with both timestamps
// at 100, which makes a refreshed updatedAt easy to tell from an untouched one.
Song song(const std::string& id, std::int64_t at = 100) {
    Song s;
    s.id = id;
    s.name = "name " + id;
    s.lyrics = "lyrics " + id;
    s.createdAt = s.updatedAt = at;
    return s;
}

// The active id is stored as given, without checking that it is among the ids, so a caller has to
// pass a matching one.
LibraryState library(const std::vector<std::string>& ids, const std::string& active) {
    LibraryState state;
    for (const auto& id : ids)
        state.songs.push_back(song(id));
    state.activeSongId = active;
    return state;
}

// Reduces a state to its order, so that one comparison covers both which songs are present and
// where they stand.
std::vector<std::string> ids(const LibraryState& state) {
    std::vector<std::string> out;
    for (const auto& s : state.songs)
        out.push_back(s.id);
    return out;
}

// The first argument comes back as createdAt, updatedAt and the front part of a new song's id, so
// the tests can expect exact values.
const Clock kClock = Clock::fixed(5000, 0x8000000000000ULL); // id "5000-8"

} // namespace

TEST(MoveSong, TheMovedSongEndsAtTheTargetsFormerIndex) {
    struct Case {
        std::string dragged, target;
        std::vector<std::string> expected;
    };
    // Both directions and both adjacent swaps are covered. A dragged from index 0 onto C at index
    // 2 ends at index 2, after C; D dragged from index 3 onto B at index 1 ends at index 1, before
    // B.
    const std::vector<Case> cases = {
        {"A", "C", {"B", "C", "A", "D"}},
        {"D", "B", {"A", "D", "B", "C"}},
        {"B", "A", {"B", "A", "C", "D"}},
        {"C", "D", {"A", "B", "D", "C"}},
    };
    for (const auto& c : cases) {
        const LibraryState before = library({"A", "B", "C", "D"}, "B");
        const auto after = moveSong(before, c.dragged, c.target);
        ASSERT_TRUE(after) << c.dragged << " onto " << c.target;
        EXPECT_EQ(ids(*after), c.expected) << c.dragged << " onto " << c.target;
        EXPECT_EQ(after->activeSongId, "B");
        for (const auto& s : after->songs) // records, updatedAt included, are untouched
            EXPECT_EQ(s, *findSong(before, s.id));
    }
}

TEST(MoveSong, SelfDropsAndUnknownIdsChangeNothing) {
    const LibraryState before = library({"A", "B", "C"}, "A");
    // Dropping a song on itself is refused even though the id is known; the calls below fail
    // because one of the two ids names no song.
    EXPECT_FALSE(moveSong(before, "B", "B"));
    EXPECT_FALSE(moveSong(before, "some dragged text", "B"));
    EXPECT_FALSE(moveSong(before, "A", "gone"));
    EXPECT_FALSE(moveSong(before, "", "B"));
}

TEST(DeleteSong, TheActiveSongFromTheMiddleActivatesTheFirstSong) {
    const auto result = deleteSong(library({"A", "B", "C"}, "B"), "B", kClock);
    ASSERT_TRUE(result);
    EXPECT_EQ(ids(result->state), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(result->state.activeSongId, "A"); // the first song, not a neighbour
    EXPECT_TRUE(result->clearsSelection);
}

TEST(DeleteSong, ASongThatIsNotActiveKeepsTheActiveSongAndTheSelection) {
    // The active song C is last and the deleted one is first, so C's index shifts from 2 to 1
    // while its id stays active.
    const auto result = deleteSong(library({"A", "B", "C"}, "C"), "A", kClock);
    ASSERT_TRUE(result);
    EXPECT_EQ(ids(result->state), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(result->state.activeSongId, "C");
    EXPECT_FALSE(result->clearsSelection);
}

TEST(DeleteSong, TheOnlySongIsReplacedByANewEmptyActiveSong) {
    // The list must not become empty: the replacement takes its id and times from the clock, and
    // the selection is cleared because the active song is gone.
    const auto result = deleteSong(library({"A"}, "A"), "A", kClock);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->state.songs.size(), 1u);
    const Song& fresh = result->state.songs.front();
    EXPECT_EQ(fresh.id, "5000-8");
    EXPECT_EQ(fresh.name, "未命名歌曲");
    EXPECT_EQ(fresh.lyrics, "");
    EXPECT_TRUE(fresh.annotations.empty());
    EXPECT_FALSE(fresh.isFavorite || fresh.isPinned);
    EXPECT_EQ(fresh.createdAt, 5000);
    EXPECT_EQ(fresh.updatedAt, 5000);
    EXPECT_EQ(result->state.activeSongId, fresh.id);
    EXPECT_TRUE(result->clearsSelection);
}

TEST(DeleteSong, AnIdThatNamesNoSongChangesNothing) {
    EXPECT_FALSE(deleteSong(library({"A", "B"}, "A"), "Z", kClock));
}

TEST(AddSong, GoesToTheFrontActiveWithTrimmedNameAndLyricsAsTyped) {
    LibraryState before = library({"A", "B"}, "B");
    // Pins B to show that a pinned song does not keep a new one from the front of the stored
    // order.
    before.songs.edit(1).isPinned = true;
    // The name loses the ideographic space U+3000 along with ASCII white space, while the lyrics
    // keep their indents, blank line and final line break.
    const auto after = addSong(before, kClock, " \t新歌\u3000 ", "  第一行 \n\n第二行  \n");
    ASSERT_TRUE(after);
    ASSERT_EQ(after->songs.size(), 3u);
    const Song& added = after->songs.front();
    EXPECT_EQ(added.id, "5000-8");
    EXPECT_EQ(added.name, "新歌");
    EXPECT_EQ(added.lyrics, "  第一行 \n\n第二行  \n");
    EXPECT_TRUE(added.annotations.empty());
    EXPECT_FALSE(added.isFavorite || added.isPinned);
    EXPECT_EQ(added.createdAt, 5000);
    EXPECT_EQ(added.updatedAt, 5000);
    EXPECT_EQ(after->activeSongId, added.id);
    EXPECT_EQ(ids(*after), (std::vector<std::string>{"5000-8", "A", "B"}));
}

TEST(AddSong, ABlankNameIsRefused) {
    for (const char* blank : {"", "   ", "\u3000\t\n"})
        EXPECT_FALSE(addSong(library({"A"}, "A"), kClock, blank, "lyrics")) << blank;
}

TEST(RenameSong, CommitsTheTrimmedDraftAndRefreshesUpdatedAt) {
    // B is renamed while A is active, so the rename has to go by the id it is given and leave the
    // active id alone.
    const auto after = renameSong(library({"A", "B"}, "A"), "B", "  新名字 ", 9000);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->songs[1].name, "新名字");
    EXPECT_EQ(after->songs[1].updatedAt, 9000);
    EXPECT_EQ(after->songs[0].updatedAt, 100);
    EXPECT_EQ(after->activeSongId, "A");
}

TEST(RenameSong, TheSameNameIsStillAChange) {
    // Only the timestamp can show that this rename happened: the name is equal before and after,
    // but updatedAt goes from 100 to 9000.
    const auto after = renameSong(library({"A"}, "A"), "A", "name A", 9000);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->songs[0].name, "name A");
    EXPECT_EQ(after->songs[0].updatedAt, 9000);
}

TEST(RenameSong, ABlankDraftOrAMissingSongAbandonsTheRename) {
    EXPECT_FALSE(renameSong(library({"A"}, "A"), "A", "", 9000));
    EXPECT_FALSE(renameSong(library({"A"}, "A"), "A", " \u3000 ", 9000));
    EXPECT_FALSE(renameSong(library({"A"}, "A"), "gone", "名字", 9000));
}

TEST(RenameActiveSong, RenamesTheActiveSongInPlace) {
    // Takes no id: the target is found through activeSongId, here B at index 1.
    const auto after = renameActiveSong(library({"A", "B", "C"}, "B"), " 副歌 ", 9000);
    ASSERT_TRUE(after);
    EXPECT_EQ(ids(*after), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(after->songs[1].name, "副歌");
    EXPECT_EQ(after->songs[1].updatedAt, 9000);
}

TEST(FlagToggles, InvertOneFlagOfOneSongAndKeepTheOrder) {
    const LibraryState before = library({"A", "B", "C"}, "A");
    // Each toggle feeds its result into the next: C is pinned, made a favourite, then unpinned.
    // The last step shows that clearing one flag leaves the other set.
    LibraryState state = toggleSongFlag(before, "C", SongFlag::Pinned, 7000);
    EXPECT_EQ(ids(state), ids(before));
    EXPECT_TRUE(state.songs[2].isPinned);
    EXPECT_FALSE(state.songs[2].isFavorite);
    EXPECT_EQ(state.songs[2].updatedAt, 7000);
    state = toggleSongFlag(state, "C", SongFlag::Favorite, 7100);
    EXPECT_TRUE(state.songs[2].isFavorite);
    state = toggleSongFlag(state, "C", SongFlag::Pinned, 7200);
    EXPECT_FALSE(state.songs[2].isPinned);
    EXPECT_TRUE(state.songs[2].isFavorite);
    // Compares whole records, so a timestamp refreshed on a neighbouring song would fail here too.
    EXPECT_EQ(state.songs[0], before.songs[0]);
    EXPECT_EQ(state.songs[1], before.songs[1]);
}

TEST(SelectSong, ActivatesAKnownSongOnly) {
    const auto after = selectSong(library({"A", "B"}, "A"), "B");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->activeSongId, "B");
    EXPECT_TRUE(selectSong(library({"A", "B"}, "A"), "A")); // the active song again still counts
    EXPECT_FALSE(selectSong(library({"A", "B"}, "A"), "Z"));
}
