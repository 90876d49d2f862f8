// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/library/library_document.hpp"
#include "core/library/library_ops.hpp"

using namespace cantiva;

namespace {

constexpr std::int64_t kNow = 1700000000000;

const std::string kHash(64, 'c');
const std::string kFile = kHash + ".mp3";

// One song with `members` after id, name and lyrics.
std::string document(const std::string& members) {
    return R"({"songs":[{"id":"a","name":"甲","lyrics":"一\n二",)" + members + R"(}],"activeSongId":"a"})";
}

LoadResult load(const std::string& text) {
    const Clock clock = Clock::fixed(kNow, 0xabc0000000000ULL);
    return loadLibrary(text, makeSampleSong(clock), clock);
}

const std::string kOwnTail =
    R"("annotations":[],"isFavorite":false,"isPinned":false,"createdAt":1,"updatedAt":2)";
const std::string kAudio = R"("audio":{"file":")" + kFile + R"(","name":"练习.mp3","durationMs":225000})";
const std::string kLineTimes = R"("lineTimes":[1500,null])";
const std::string kPractice =
    R"("practice":{"speedPercent":85,"semitones":-2,"loop":{"startMs":1500,"endMs":9000,"countIn":true}})";

} // namespace

// Every document here is written back as it was read; `audio`, `times` and `practice` say which
// members were read into their fields (the others, if there, are kept as read).
TEST(PracticeMembers, DocumentsAreWrittenBackByteForByte) {
    struct Case {
        std::string members;
        bool audio, times, practice;
    };
    const Case cases[] = {
        {kOwnTail, false, false, false},
        {kOwnTail + "," + kAudio + "," + kLineTimes + "," + kPractice, true, true, true},
        // another writer's order, inside the objects too, and members of its own
        {kPractice + "," + kOwnTail + "," + kLineTimes + "," + kAudio, true, true, true},
        {R"("practice":{"loop":{"endMs":9,"x":[1],"startMs":0},"semitones":6,"speedPercent":150,"y":null},)" +
             kOwnTail,
         false, false, true},
        {kOwnTail + R"(,"audio":{"gain":-3,"durationMs":0,"name":"","file":")" + kHash + R"(.flac"})", true,
         false, false},
        {kOwnTail + R"(,"practice":{"speedPercent":50,"semitones":-6})", false, false, true},
        // of another shape: kept as read
        {kOwnTail + R"(,"audio":"song.mp3","lineTimes":{},"practice":[])", false, false, false},
        {kOwnTail + R"(,"audio":{"file":"../x.mp3","name":"x","durationMs":1})", false, false, false},
        {kOwnTail + R"(,"audio":{"file":")" + kHash + R"(.MP3","name":"x","durationMs":1})", false, false,
         false},
        {kOwnTail + R"(,"audio":{"file":")" + kFile + R"(","name":"x","durationMs":-1})", false, false,
         false},
        {kOwnTail + R"(,"audio":{"file":")" + kFile + R"(","name":"x","durationMs":1.5})", false, false,
         false},
        {kOwnTail + R"(,"audio":{"file":")" + kFile + R"(","durationMs":1})", false, false, false},
        {kOwnTail + R"(,"lineTimes":[])", false, false, false},
        {kOwnTail + R"(,"lineTimes":[1,"2"])", false, false, false},
        {kOwnTail + R"(,"lineTimes":[-1,null])", false, false, false},
        {kOwnTail + R"(,"lineTimes":[1.5])", false, false, false},
        {kOwnTail + R"(,"lineTimes":[true,null])", false, false, false},
        {kOwnTail + R"(,"practice":{"speedPercent":52,"semitones":0})", false, false, false},
        {kOwnTail + R"(,"practice":{"speedPercent":155,"semitones":0})", false, false, false},
        {kOwnTail + R"(,"practice":{"speedPercent":100,"semitones":7})", false, false, false},
        {kOwnTail + R"(,"practice":{"speedPercent":100})", false, false, false},
        // a loop of another shape leaves the rest of the settings readable
        {kOwnTail + R"(,"practice":{"speedPercent":100,"semitones":0,"loop":{"startMs":5,"endMs":5}})", false,
         false, true},
        {kOwnTail +
             R"(,"practice":{"speedPercent":100,"semitones":0,"loop":{"startMs":0,"endMs":5,"countIn":1}})",
         false, false, true},
        {kOwnTail + R"(,"practice":{"speedPercent":100,"semitones":0,"loop":null})", false, false, true},
    };
    for (const Case& c : cases) {
        const std::string text = document(c.members);
        SCOPED_TRACE(text);
        const LoadResult r = load(text);
        ASSERT_FALSE(r.usedSample);
        EXPECT_FALSE(r.preserveOriginal);
        EXPECT_EQ(serializeLibrary(r.state), text);
        const Song& s = r.state.songs[0];
        EXPECT_EQ(s.audio.has_value(), c.audio);
        EXPECT_EQ(!s.lineTimes.empty(), c.times);
        EXPECT_EQ(s.practice.has_value(), c.practice);
    }
}

TEST(PracticeMembers, AreReadIntoTheirFields) {
    const LoadResult r = load(document(kAudio + "," + kLineTimes + "," + kPractice));
    const Song& s = r.state.songs[0];
    ASSERT_TRUE(s.audio && s.practice && s.practice->loop);
    EXPECT_EQ(s.audio->file, kFile);
    EXPECT_EQ(s.audio->name, "练习.mp3");
    EXPECT_EQ(s.audio->durationMs, 225000);
    EXPECT_EQ(s.lineTimes, (LineTimes{1500, std::nullopt}));
    EXPECT_EQ(s.practice->speedPercent, 85);
    EXPECT_EQ(s.practice->semitones, -2);
    EXPECT_EQ(s.practice->loop->startMs, 1500);
    EXPECT_EQ(s.practice->loop->endMs, 9000);
    EXPECT_TRUE(s.practice->loop->countIn);

    // A loop read without a count-in has none.
    const LoadResult bare = load(
        document(R"("practice":{"speedPercent":100,"semitones":0,"loop":{"startMs":3000,"endMs":4000}})"));
    EXPECT_FALSE(bare.state.songs[0].practice->loop->countIn);
}

// A song the program made writes the members after the others, only those it holds; read back in
// that form it keeps no member list and equals the song it was written from.
TEST(PracticeMembers, AProgramMadeSongWritesThemLastAndReadsBackEqual) {
    const Clock clock = Clock::fixed(kNow, 0xabc0000000000ULL);
    Song song = makeSong(clock, "甲", "一\n二");
    const std::string plain = serializeSong(song);
    EXPECT_EQ(plain.find("audio"), std::string::npos);
    EXPECT_EQ(plain.find("lineTimes"), std::string::npos);
    EXPECT_EQ(plain.find("practice"), std::string::npos);

    song.audio = SongAudio{kFile, "练习.mp3", 225000, {}};
    song.lineTimes = {1500, std::nullopt};
    song.practice = PracticeSettings{85, -2, PracticeLoop{1500, 9000, true, {}}, {}};
    const std::string full = serializeSong(song);
    EXPECT_EQ(full,
              plain.substr(0, plain.size() - 1) + "," + kAudio + "," + kLineTimes + "," + kPractice + "}");

    song.practice->loop.reset();
    song.audio.reset();
    const std::string noLoop = serializeSong(song);
    EXPECT_EQ(noLoop, plain.substr(0, plain.size() - 1) + "," + kLineTimes +
                          R"(,"practice":{"speedPercent":85,"semitones":-2}})");

    song.audio = SongAudio{kFile, "练习.mp3", 225000, {}};
    song.practice->loop = PracticeLoop{1500, 9000, false, {}};
    LibraryState state;
    state.songs.push_back(song);
    state.activeSongId = song.id;
    const LoadResult back = load(serializeLibrary(state));
    ASSERT_EQ(back.state.songs.size(), 1u);
    const Song& read = back.state.songs[0];
    EXPECT_TRUE(read.stored.empty());
    EXPECT_TRUE(read.audio->stored.empty());
    EXPECT_TRUE(read.practice->stored.empty());
    EXPECT_TRUE(read.practice->loop->stored.empty());
    EXPECT_EQ(read, song);
}

// Changes to a stored record: a member it holds is written in its place, a new one after the
// members read, a cleared one not at all; a value set where one of another shape was read takes
// its place.
TEST(PracticeMembers, ChangesToAStoredRecordKeepItsOrder) {
    const std::string stored = R"({"x":1,"lineTimes":"old","id":"a","name":"甲","lyrics":"一\n二",)" +
                               kPractice + "," + kOwnTail + "}";
    const LoadResult r = load(R"({"songs":[)" + stored + R"(],"activeSongId":"a"})");
    Song song = r.state.songs[0];
    ASSERT_TRUE(song.lineTimes.empty());
    EXPECT_EQ(serializeSong(song), stored);

    song.lineTimes = {0, 700};
    song.practice->loop->countIn = false;
    song.practice->semitones = 3;
    song.audio = SongAudio{kFile, "a.mp3", 5, {}};
    EXPECT_EQ(
        serializeSong(song),
        R"({"x":1,"lineTimes":[0,700],"id":"a","name":"甲","lyrics":"一\n二",)"
        R"("practice":{"speedPercent":85,"semitones":3,"loop":{"startMs":1500,"endMs":9000,"countIn":false}},)" +
            kOwnTail + R"(,"audio":{"file":")" + kFile + R"(","name":"a.mp3","durationMs":5}})");

    song.practice.reset();
    song.audio.reset();
    EXPECT_EQ(serializeSong(song),
              R"({"x":1,"lineTimes":[0,700],"id":"a","name":"甲","lyrics":"一\n二",)" + kOwnTail + "}");

    // A stored loop without a count-in gets one only when it is switched on.
    const std::string bare = document(
        kOwnTail + R"(,"practice":{"semitones":0,"speedPercent":100,"loop":{"endMs":4,"startMs":3}})");
    LibraryState other = load(bare).state;
    EXPECT_EQ(serializeLibrary(other), bare);
    other.songs.edit(0).practice->loop->countIn = true;
    EXPECT_EQ(
        serializeLibrary(other),
        document(
            kOwnTail +
            R"(,"practice":{"semitones":0,"speedPercent":100,"loop":{"endMs":4,"startMs":3,"countIn":true}})"));
}
