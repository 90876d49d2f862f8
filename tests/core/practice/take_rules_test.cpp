// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/library/library_document.hpp"
#include "core/practice/take_files.hpp"
#include "core/practice/take_journal.hpp"
#include "core/practice/take_label.hpp"
#include "core/practice/take_ops.hpp"

using namespace cantiva;
using namespace cantiva::practice;

namespace {

SongTake take(std::string file, std::int64_t recordedAt = 1, std::int64_t durationMs = 1000) {
    return {std::move(file), 0, durationMs, recordedAt, 0, 100, 0, {}};
}

LibraryState twoSongs() {
    Song a, b;
    a.id = "a";
    a.updatedAt = 1;
    b.id = "b";
    b.takes = {take("b1.flac")};
    return {{a, b}, "a"};
}

} // namespace

TEST(TakeRules, AddAndDeleteAreChangesOfTheSong) {
    const LibraryState start = twoSongs();
    const auto added = addTake(start, "a", take("a1.flac"), 9);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->songs[0].takes, (std::vector<SongTake>{take("a1.flac")}));
    EXPECT_EQ(added->songs[0].updatedAt, 9);
    EXPECT_EQ(added->songs.identity(1), start.songs.identity(1));
    const auto second = addTake(*added, "a", take("a2.flac"), 10);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->songs[0].takes.back().file, "a2.flac"); // after the others

    EXPECT_FALSE(addTake(start, "x", take("a1.flac"), 9));  // no such song
    EXPECT_FALSE(addTake(*added, "a", take("a1.flac"), 9)); // a file already taken
    EXPECT_FALSE(addTake(start, "a", take("b1.flac"), 9));  // by another song too
    EXPECT_FALSE(addTake(start, "a", take("../a.flac"), 9));
    SongTake negative = take("a1.flac", 1, -1);
    EXPECT_FALSE(addTake(start, "a", negative, 9));
    SongTake fast = take("a1.flac");
    fast.speedPercent = 155;
    EXPECT_FALSE(addTake(start, "a", fast, 9));

    const auto deleted = deleteTake(*second, "a", "a1.flac", 11);
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->songs[0].takes, (std::vector<SongTake>{take("a2.flac")}));
    EXPECT_EQ(deleted->songs[0].updatedAt, 11);
    EXPECT_FALSE(deleteTake(*second, "a", "b1.flac", 11)); // another song's
    EXPECT_FALSE(deleteTake(*second, "x", "a1.flac", 11));
}

// The take a kill cut short comes back without touching updatedAt, once, and only with sound.
TEST(TakeRules, ARecoveredTakeIsAddedAsItWas) {
    const LibraryState start = twoSongs();
    const auto recovered = withRecoveredTake(start, "a", take("a1.flac", 5, 800));
    ASSERT_TRUE(recovered);
    EXPECT_EQ(recovered->songs[0].takes, (std::vector<SongTake>{take("a1.flac", 5, 800)}));
    EXPECT_EQ(recovered->songs[0].updatedAt, 1);
    EXPECT_FALSE(withRecoveredTake(*recovered, "a", take("a1.flac", 5, 800))); // already kept
    EXPECT_FALSE(withRecoveredTake(start, "a", take("a1.flac", 5, 0)));        // nothing readable
    EXPECT_FALSE(withRecoveredTake(start, "gone", take("a1.flac", 5, 800)));
}

TEST(TakeRules, Labels) {
    constexpr std::int64_t k20261217_2140 = 1797543600000; // 2026-12-17 21:40 UTC
    const struct {
        int number;
        std::int64_t at, duration;
        int offset;
        const char* label;
    } cases[] = {
        {3, k20261217_2140, 92000, 0, "第 3 次 · 12月17日 21:40 · 1:32"},
        {1, k20261217_2140 + 59999, 5999, 0, "第 1 次 · 12月17日 21:40 · 0:05"}, // both cut down
        {12, k20261217_2140, 3723000, 0, "第 12 次 · 12月17日 21:40 · 1:02:03"},
        {2, k20261217_2140, 3600000, 0, "第 2 次 · 12月17日 21:40 · 1:00:00"},
        {2, k20261217_2140, 599000, 0, "第 2 次 · 12月17日 21:40 · 9:59"},
        {1, k20261217_2140, 0, 480, "第 1 次 · 12月18日 05:40 · 0:00"},    // past midnight east of UTC
        {1, k20261217_2140, -5, -1320, "第 1 次 · 12月16日 23:40 · 0:00"}, // before it, far west
        {1, 1798761600000 - 60000, 1000, 0, "第 1 次 · 12月31日 23:59 · 0:01"},
        {1, 1798761600000 - 60000, 1000, 60, "第 1 次 · 1月1日 00:59 · 0:01"}, // into the new year
        {4, 1772323200000, 61000, 330, "第 4 次 · 3月1日 05:30 · 1:01"},
        {4, 1772323200000, 61000, -60, "第 4 次 · 2月28日 23:00 · 1:01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(takeLabel(c.number, c.at, c.duration, c.offset), c.label) << c.at << " " << c.offset;
}

TEST(TakeRules, NewestFirstNumberedOldestFirst) {
    const std::vector<SongTake> takes = {take("a.flac", 300), take("b.flac", 100), take("c.flac", 300),
                                         take("d.flac", 200)};
    EXPECT_EQ(takesNewestFirst(takes), (std::vector<NumberedTake>{{4, 2}, {3, 0}, {2, 3}, {1, 1}}));
    EXPECT_TRUE(takesNewestFirst({}).empty());
}

TEST(TakeRules, JournalsReadBackAndRefuseOtherText) {
    PendingTake pending{"1700000000000-abc", take("20261217-214012-3f9a2c01.flac", 1797543612000, 0)};
    pending.take.startMs = -900;
    pending.take.latencyMs = 35;
    pending.take.semitones = -2;
    const std::string text = journalText(pending);
    EXPECT_EQ(parseJournal(text), pending);
    EXPECT_EQ(journalFileName(pending.take.file), "20261217-214012-3f9a2c01.flac.json");
    EXPECT_EQ(takeFileOfJournal("a.flac.json"), "a.flac");
    EXPECT_FALSE(takeFileOfJournal("a.json"));
    EXPECT_FALSE(takeFileOfJournal("a.flac"));

    const std::string good = serializeTake(take("a.flac"));
    const std::string refused[] = {
        "",
        text.substr(0, text.size() - 1),
        "[]",
        R"({"take":)" + good + "}",
        R"({"songId":"","take":)" + good + "}",
        R"({"songId":7,"take":)" + good + "}",
        R"({"songId":"s"})",
        R"({"songId":"s","take":)" + serializeTake(take("../a.flac")) + "}",
        R"({"songId":"s","take":{"file":"a.flac","startMs":0}})",
        R"({"songId":"s","take":"a.flac"})",
    };
    for (const std::string& t : refused)
        EXPECT_FALSE(parseJournal(t)) << t;
}

TEST(TakeRules, UnreferencedTakeFiles) {
    LibraryState library = twoSongs();
    // An entry the program could not read still holds on to its file.
    library.songs.edit(0).unreadTakes = {{0, "kept.flac", R"({"file":"kept.flac","startMs":"0"})"}};
    EXPECT_EQ(takeFilesOf(library), (std::unordered_set<std::string>{"b1.flac", "kept.flac"}));
    const std::vector<std::string> folder = {"old.flac",    "b1.flac",        "notes.txt",
                                             "kept.flac",   "live.flac",      "live.flac.json",
                                             "x.flac.part", "gone.flac.json", "other.flac"};
    EXPECT_EQ(unreferencedTakeFiles(folder, library), (std::vector<std::string>{"old.flac", "other.flac"}));
    EXPECT_TRUE(unreferencedTakeFiles({"b1.flac", "kept.flac"}, library).empty());
}
