// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <regex>

#include "core/library/library_document.hpp"
#include "core/library/library_ops.hpp"

using namespace cantiva;

TEST(MakeId, MillisecondsDashAndTheFractionsHexDigits) {
    // The second number is written as 13 hex digits, with leading zeros kept and trailing zeros
    // cut. So 0x8000000000000 leaves just 8, 0x0000000000001 keeps all 13 digits, and
    // 0xfedcba9876540 loses its last one.
    EXPECT_EQ(makeIdFrom(1700000000123, 0x8000000000000ULL), "1700000000123-8");
    EXPECT_EQ(makeIdFrom(5, 0x0000000000001ULL), "5-0000000000001");
    EXPECT_EQ(makeIdFrom(5, 0xfedcba9876540ULL), "5-fedcba987654");
    // Cutting trailing zeros from zero would leave no digits, so a single 0 stays after the dash.
    EXPECT_EQ(makeIdFrom(5, 0), "5-0");
    const Clock clock = Clock::system();
    // The system clock gives no value to compare with, so the loop checks the shape alone.
    for (int i = 0; i < 200; ++i)
        EXPECT_TRUE(std::regex_match(makeId(clock), std::regex("[0-9]+-[0-9a-f]{1,13}")));
}

TEST(LibraryOps, UpdatesReplaceOneRecordAndRefreshUpdatedAt) {
    LibraryState state;
    for (const char* id : {"a", "b", "c"}) {
        Song s;
        s.id = id;
        s.name = id;
        s.createdAt = s.updatedAt = 1;
        state.songs.push_back(s);
    }
    state.activeSongId = "b";
    // The edit changes nothing, so the new updatedAt of 99 can come only from updateActiveSong
    // itself, not from a difference in the song.
    const auto same = [](Song s) { return s; };
    const LibraryState a = updateActiveSong(state, same, 99);
    EXPECT_EQ(a.songs[1].updatedAt, 99);
    EXPECT_EQ(a.songs[0].updatedAt, 1);
    EXPECT_EQ(a.songs[2].updatedAt, 1);
    // updateSong picks the record by id, not by what is active: c is edited while b stays the
    // active song.
    const LibraryState c = updateSong(
        state, "c",
        [](Song s) {
            s.name = "C";
            return s;
        },
        7);
    EXPECT_EQ(c.songs[2].name, "C");
    EXPECT_EQ(c.songs[2].updatedAt, 7);
    EXPECT_EQ(c.activeSongId, "b");
    EXPECT_EQ(activeSong(c).id, "b");
}

TEST(LibraryOps, ActiveSongFallsBackToTheFirstAndTheCorrectionFixesTheId) {
    LibraryState state;
    Song s;
    s.id = "a";
    state.songs = {s};
    state.activeSongId = "gone";
    EXPECT_EQ(activeSong(state).id, "a");
    // The return value tells whether the state was changed. The first call replaces "gone" with
    // "a"; the second finds a valid id and gives false.
    EXPECT_TRUE(correctActiveSongId(state));
    EXPECT_EQ(state.activeSongId, "a");
    EXPECT_FALSE(correctActiveSongId(state));
}

TEST(Serialize, ProgramMadeRecordsUseTheFixedKeyOrderAndCompactText) {
    LibraryState state;
    Song s;
    s.id = "1-a";
    s.name = "歌 \"一\"";
    s.lyrics = "第一行\n第二行";
    s.isPinned = true;
    s.createdAt = 10;
    s.updatedAt = 20;
    Annotation a;
    a.id = "2-b";
    a.type = "mark";
    a.text = "⤴";
    a.keys = {"0-0", "0-1"};
    s.annotations = {a};
    state.songs = {s};
    state.activeSongId = "1-a";
    EXPECT_EQ(
        serializeLibrary(state),
        "{\"songs\":[{\"id\":\"1-a\",\"name\":\"歌 \\\"一\\\"\",\"lyrics\":\"第一行\\n第二行\","
        "\"annotations\":[{\"id\":\"2-b\",\"type\":\"mark\",\"text\":\"⤴\",\"keys\":[\"0-0\",\"0-1\"]}],"
        "\"isFavorite\":false,\"isPinned\":true,\"createdAt\":10,\"updatedAt\":20}],\"activeSongId\":\"1-"
        "a\"}");
}
