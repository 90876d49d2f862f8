// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/library/library_ops.hpp"
#include "core/practice/audio_files.hpp"
#include "core/practice/current_line.hpp"
#include "core/practice/loop_span.hpp"
#include "core/practice/practice_ops.hpp"
#include "core/practice/practice_steps.hpp"
#include "core/practice/sync_run.hpp"

using namespace cantiva;
using namespace cantiva::practice;

namespace {

const std::optional<std::int64_t> none;
const std::optional<std::size_t> noLine;

} // namespace

TEST(PracticeRules, CurrentLine) {
    const LineTimes times = {none, 1000, 3000, 3000, none, 5000};
    const LineTimes unsorted = {3000, 1000};
    const struct {
        const LineTimes* times;
        std::int64_t at;
        std::optional<std::size_t> line;
    } cases[] = {
        {&times, -1, noLine}, {&times, 999, noLine}, {&times, 1000, 1},
        {&times, 2999, 1},    {&times, 3000, 2}, // the first of lines timed alike
        {&times, 4999, 2},    {&times, 5000, 5},     {&times, 1 << 30, 5},
        {&unsorted, 1500, 1}, {&unsorted, 3500, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(currentLine(*c.times, c.at), c.line) << c.at;
    const TimedLines prepared(times);
    EXPECT_EQ(prepared.currentLine(3500), 2u);
    EXPECT_TRUE(TimedLines(LineTimes{none}).empty());
    EXPECT_EQ(TimedLines().currentLine(0), noLine);
}

TEST(PracticeRules, LoopSpanOfSelectedLines) {
    const LineTimes times = {0, 1000, none, 3000, none, 6000};
    const struct {
        std::vector<std::size_t> lines;
        std::int64_t duration;
        std::optional<LoopSpan> span;
    } cases[] = {
        {{1}, 8000, LoopSpan{1000, 3000}},
        {{1, 2}, 8000, LoopSpan{1000, 3000}}, // the untimed last line runs to the next timed one
        {{2, 3}, 8000, LoopSpan{3000, 6000}}, // from the first selected line with a time
        {{3, 1}, 8000, LoopSpan{1000, 6000}},
        {{5}, 8000, LoopSpan{6000, 8000}}, // the last line runs to the end
        {{3}, 5000, LoopSpan{3000, 5000}}, // never past the end
        {{5}, 5000, std::nullopt},
        {{2}, 8000, std::nullopt},
        {{9}, 8000, std::nullopt},
        {{}, 8000, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loopSpanOfLines(c.lines, times, c.duration), c.span) << c.lines.size() << " " << c.duration;
    // Times out of order: the next line with a later time ends the span.
    EXPECT_EQ(loopSpanOfLines({0}, LineTimes{2000, 1000, 4000}, 9000), (LoopSpan{2000, 4000}));
}

TEST(PracticeRules, SyncRunStampsStepsBackAndNudges) {
    SyncRun run({}, 3, 0);
    EXPECT_EQ(run.times(), (LineTimes{none, none, none}));
    run.back(); // nothing above the first line
    run.stamp(1000);
    run.stamp(2000);
    EXPECT_EQ(run.line(), 2u);
    run.back();
    EXPECT_EQ(run.line(), 1u);
    EXPECT_EQ(run.times(), (LineTimes{1000, 2000, none})); // stepping back clears nothing
    run.stamp(2500);
    run.stamp(4000);
    EXPECT_TRUE(run.finished());
    run.stamp(5000);
    run.nudge(0, -kNudgeMs);
    run.nudge(2, kNudgeMs);
    run.nudge(3, kNudgeMs);
    EXPECT_EQ(run.times(), (LineTimes{900, 2500, 4100}));
    run.nudge(0, -2000);
    EXPECT_EQ(run.times()[0], 0);

    // From a line of times already there, one per line of the lyrics.
    SyncRun resumed({100, 200, 300, 400}, 3, 1);
    resumed.stamp(-50);
    EXPECT_EQ(resumed.times(), (LineTimes{100, 0, 300}));
    resumed.nudge(1, kNudgeMs);
    EXPECT_EQ(resumed.times()[1], 100);
    EXPECT_EQ(SyncRun({}, 2, 7).line(), 2u);
    SyncRun untimed({}, 2, 0);
    untimed.nudge(0, kNudgeMs);
    EXPECT_EQ(untimed.times()[0], none);
}

TEST(PracticeRules, ARunsTimesGoToTheSongAsOneChange) {
    Song song;
    song.id = "s";
    song.lyrics = "a\nb";
    const LibraryState state{{song}, "s"};
    const auto set = setLineTimes(state, "s", {1, 2, 3}, 9);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->songs[0].lineTimes, (LineTimes{1, 2}));
    EXPECT_EQ(set->songs[0].updatedAt, 9);
    EXPECT_FALSE(setLineTimes(*set, "s", {1, 2}, 10));
    EXPECT_FALSE(setLineTimes(*set, "other", {5}, 10));
    const auto cleared = setLineTimes(*set, "s", {none}, 10);
    ASSERT_TRUE(cleared);
    EXPECT_TRUE(cleared->songs[0].lineTimes.empty());
    EXPECT_FALSE(setLineTimes(state, "s", {}, 10));
}

TEST(PracticeRules, SpeedAndKeySteps) {
    const struct {
        int percent, steps, stepped;
    } speeds[] = {{100, 1, 105}, {100, -1, 95}, {150, 1, 150}, {50, -3, 50},
                  {52, 1, 55},   {53, 0, 55},   {10, 0, 50},   {100, 40, 150}};
    for (const auto& c : speeds)
        EXPECT_EQ(steppedSpeedPercent(c.percent, c.steps), c.stepped) << c.percent << " " << c.steps;
    EXPECT_EQ(snappedSpeedPercent(1000000), 150);
    EXPECT_EQ(snappedSpeedPercent(-1000000), 50);

    const struct {
        int semitones, steps, stepped;
    } keys[] = {{0, 1, 1}, {6, 1, 6}, {-6, -1, -6}, {2, -5, -3}, {0, -20, -6}};
    for (const auto& c : keys)
        EXPECT_EQ(steppedSemitones(c.semitones, c.steps), c.stepped) << c.semitones << " " << c.steps;

    const struct {
        int semitones;
        const char* label;
    } labels[] = {{0, "原调"}, {2, "+2"}, {-2, "-2"}, {6, "+6"}, {-6, "-6"}};
    for (const auto& c : labels)
        EXPECT_EQ(keyLabel(c.semitones), c.label);
}

TEST(PracticeRules, TimeTexts) {
    const struct {
        std::int64_t ms;
        const char* text;
    } cases[] = {{0, "00:00"},       {999, "00:00"},      {83000, "01:23"}, {225999, "03:45"},
                 {4502000, "75:02"}, {6000000, "100:00"}, {-5, "00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(clockText(c.ms), c.text) << c.ms;
    EXPECT_EQ(positionText(83400, 225000), "01:23 / 03:45");
}

TEST(PracticeRules, UnreferencedAudioFiles) {
    const std::string a = std::string(64, 'a') + ".mp3";
    const std::string b = std::string(64, 'b') + ".m4a";
    const std::string c = std::string(64, 'c') + ".ogg";
    Song withA, withB, without;
    withA.id = "1";
    withA.audio = SongAudio{a, "a.mp3", 1, {}};
    withB.id = "2";
    withB.audio = SongAudio{b, "b.m4a", 1, {}};
    without.id = "3";
    const LibraryState library{{withA, withB, without}, "1"};
    EXPECT_EQ(audioFilesOf(library), (std::unordered_set<std::string>{a, b}));
    const std::vector<std::string> folder = {c,           a, "notes.txt",
                                             c + ".part", b, std::string(64, 'd') + ".flac"};
    EXPECT_EQ(unreferencedAudioFiles(folder, library),
              (std::vector<std::string>{c, std::string(64, 'd') + ".flac"}));
    EXPECT_TRUE(unreferencedAudioFiles({a, b}, library).empty());
}

TEST(PracticeRules, AudioFileNames) {
    const std::string hash(64, 'f');
    const struct {
        std::string name;
        bool ok;
    } cases[] = {{hash + ".mp3", true},
                 {hash + ".m4a", true},
                 {hash + ".abcdefghij", true},
                 {hash + ".abcdefghijk", false},
                 {hash + ".", false},
                 {hash, false},
                 {hash + ".MP3", false},
                 {hash + ".mp3/", false},
                 {"F" + hash.substr(1) + ".mp3", false},
                 {hash.substr(1) + ".mp3", false},
                 {"../" + hash + ".mp3", false},
                 {hash + "..mp3", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isAudioFileName(c.name), c.ok) << c.name;
}
