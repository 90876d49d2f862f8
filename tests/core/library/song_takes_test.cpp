// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/library/library_document.hpp"
#include "core/library/library_ops.hpp"

using namespace cantiva;

namespace {

constexpr std::int64_t kNow = 1700000000000;

std::string document(const std::string& members) {
    return R"({"songs":[{"id":"a","name":"甲","lyrics":"一\n二",)" + members + R"(}],"activeSongId":"a"})";
}

LoadResult load(const std::string& text) {
    const Clock clock = Clock::fixed(kNow, 0xabc0000000000ULL);
    return loadLibrary(text, makeSampleSong(clock), clock);
}

const std::string kOwnTail =
    R"("annotations":[],"isFavorite":false,"isPinned":false,"createdAt":1,"updatedAt":2)";
const std::string kTakeA =
    R"({"file":"20261217-214012-3f9a2c01.flac","startMs":-1500,"durationMs":92000,"recordedAt":1797543612000,"latencyMs":40})";
const std::string kTakeB =
    R"({"file":"b.flac","startMs":0,"durationMs":0,"recordedAt":1,"latencyMs":0,"speedPercent":85,"semitones":-2})";
const std::string kBad = R"({"file":"../x.flac","startMs":0,"durationMs":1,"recordedAt":1,"latencyMs":0})";

SongTake takeA() {
    return {"20261217-214012-3f9a2c01.flac", -1500, 92000, 1797543612000, 40, 100, 0, {}};
}

} // namespace

// Every document is written back as it was read; `read` is how many entries became takes, the
// others (and a list of another shape) stay as they were.
TEST(SongTakes, DocumentsAreWrittenBackByteForByte) {
    const struct {
        std::string members;
        std::size_t read;
    } cases[] = {
        {kOwnTail + R"(,"takes":[)" + kTakeA + "," + kTakeB + "]", 2},
        // another writer's order and members, a speed and key written as recorded
        {R"("takes":[{"latencyMs":0,"x":[1],"durationMs":5,"file":"c.flac","recordedAt":-3,"startMs":7,"speedPercent":100,"semitones":0}],)" +
             kOwnTail,
         1},
        // entries of another shape keep their place among the read ones
        {kOwnTail + R"(,"takes":[)" + kBad + "," + kTakeA + R"(,7,)" + kTakeB + "," + kBad + "]", 2},
        {kOwnTail + R"(,"takes":[)" + kBad + "]", 0},
        {kOwnTail +
             R"(,"takes":[{"file":"x.flac","startMs":0,"durationMs":-1,"recordedAt":1,"latencyMs":0}])",
         0},
        {kOwnTail +
             R"(,"takes":[{"file":"x.flac","startMs":0,"durationMs":1,"recordedAt":1,"latencyMs":-1}])",
         0},
        {kOwnTail +
             R"(,"takes":[{"file":"x.flac","startMs":0.5,"durationMs":1,"recordedAt":1,"latencyMs":0}])",
         0},
        {kOwnTail + R"(,"takes":[{"file":"x.flac","durationMs":1,"recordedAt":1,"latencyMs":0}])", 0},
        {kOwnTail +
             R"(,"takes":[{"file":"x.flac","startMs":0,"durationMs":1,"recordedAt":1,"latencyMs":0,"speedPercent":52}])",
         0},
        {kOwnTail +
             R"(,"takes":[{"file":"x.flac","startMs":0,"durationMs":1,"recordedAt":1,"latencyMs":0,"semitones":"1"}])",
         0},
        {kOwnTail + R"(,"takes":[{"file":"X.flac","startMs":0,"durationMs":1,"recordedAt":1,"latencyMs":0}])",
         0},
        {kOwnTail + R"(,"takes":[{"file":"x.wav","startMs":0,"durationMs":1,"recordedAt":1,"latencyMs":0}])",
         0},
        {kOwnTail + R"(,"takes":[])", 0},
        {kOwnTail + R"(,"takes":{"file":"x.flac"})", 0},
        {kOwnTail + R"(,"takes":null)", 0},
    };
    for (const auto& c : cases) {
        const std::string text = document(c.members);
        SCOPED_TRACE(text);
        const LoadResult r = load(text);
        ASSERT_FALSE(r.usedSample);
        EXPECT_FALSE(r.preserveOriginal);
        EXPECT_EQ(serializeLibrary(r.state), text);
        EXPECT_EQ(r.state.songs[0].takes.size(), c.read);
    }
}

TEST(SongTakes, AreReadIntoTheirFieldsAndWrittenOnlyWhenThereAreSome) {
    const LoadResult r = load(document(kOwnTail + R"(,"takes":[)" + kTakeA + "," + kTakeB + "]"));
    const Song& s = r.state.songs[0];
    ASSERT_EQ(s.takes.size(), 2u);
    EXPECT_EQ(s.takes[0], takeA());
    EXPECT_EQ(s.takes[1], (SongTake{"b.flac", 0, 0, 1, 0, 85, -2, {}}));
    EXPECT_TRUE(s.stored.empty()); // the program's own form keeps no member lists
    EXPECT_TRUE(s.unreadTakes.empty());

    const Clock clock = Clock::fixed(kNow, 0xabc0000000000ULL);
    Song song = makeSong(clock, "甲", "一\n二");
    const std::string plain = serializeSong(song);
    EXPECT_EQ(plain.find("takes"), std::string::npos);
    song.takes = {takeA()};
    EXPECT_EQ(serializeSong(song), plain.substr(0, plain.size() - 1) + R"(,"takes":[)" + kTakeA + "]}");
    LibraryState state;
    state.songs.push_back(song);
    state.activeSongId = song.id;
    EXPECT_EQ(load(serializeLibrary(state)).state.songs[0], song);
    song.takes.clear();
    EXPECT_EQ(serializeSong(song), plain);
}

// A take deleted from a list with unread entries leaves them where they stood; deleting every
// read take keeps the list for them.
TEST(SongTakes, UnreadEntriesKeepTheirPlaceThroughChanges) {
    LibraryState state =
        load(document(kOwnTail + R"(,"takes":[)" + kTakeA + "," + kBad + "," + kTakeB + "]")).state;
    Song& s = state.songs.edit(0);
    ASSERT_EQ(s.unreadTakes.size(), 1u);
    EXPECT_TRUE(s.unreadTakes[0].file.empty()); // "../x.flac" is no name of the program's form
    eraseTake(s.takes, s.unreadTakes, 0);
    EXPECT_EQ(serializeLibrary(state), document(kOwnTail + R"(,"takes":[)" + kBad + "," + kTakeB + "]"));
    s.takes.push_back(takeA());
    EXPECT_EQ(serializeLibrary(state),
              document(kOwnTail + R"(,"takes":[)" + kBad + "," + kTakeB + "," + kTakeA + "]"));
    s.takes.clear();
    EXPECT_EQ(serializeLibrary(state), document(kOwnTail + R"(,"takes":[)" + kBad + "]"));

    // A take added where "takes" was of another shape takes its place.
    LibraryState other = load(document(R"("takes":"old",)" + kOwnTail)).state;
    other.songs.edit(0).takes = {takeA()};
    EXPECT_EQ(serializeLibrary(other), document(R"("takes":[)" + kTakeA + "]," + kOwnTail));
}

TEST(SongTakes, OneTakesTextReadsBack) {
    SongTake t = takeA();
    EXPECT_EQ(serializeTake(t), kTakeA);
    t.semitones = 3;
    EXPECT_EQ(readTake(serializeTake(t)), t);
    EXPECT_FALSE(readTake(kBad));
    EXPECT_FALSE(readTake("{"));
    EXPECT_FALSE(readTake(std::string(600, '[') + std::string(600, ']')));
}

TEST(SongTakes, FileNames) {
    const struct {
        std::string name;
        bool ok;
    } cases[] = {{"20261217-214012-3f9a2c01.flac", true},
                 {"a.flac", true},
                 {std::string(64, 'z') + ".flac", true},
                 {std::string(65, 'z') + ".flac", false},
                 {".flac", false},
                 {"a.FLAC", false},
                 {"A.flac", false},
                 {"a.flac.json", false},
                 {"../a.flac", false},
                 {"a/b.flac", false},
                 {"a_b.flac", false},
                 {"a.b.flac", false},
                 {"a.wav", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isTakeFileName(c.name), c.ok) << c.name;

    const struct {
        std::int64_t ms;
        std::uint32_t random;
        const char* name;
    } made[] = {{1797543612000, 0x3f9a2c01, "20261217-214012-3f9a2c01.flac"},
                {1797543612999, 0x1, "20261217-214012-00000001.flac"}, // the second, cut down
                {0, 0xffffffff, "19700101-000000-ffffffff.flac"},
                {-1, 0, "19691231-235959-00000000.flac"}};
    for (const auto& c : made) {
        EXPECT_EQ(takeFileName(c.ms, c.random), c.name);
        EXPECT_TRUE(isTakeFileName(takeFileName(c.ms, c.random)));
    }
}
