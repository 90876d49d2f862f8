// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/practice/kept_settings.hpp"

using namespace cantiva;

namespace {
Song song(std::string id, std::optional<PracticeSettings> practice) {
    Song s;
    s.id = std::move(id);
    s.lyrics = "词";
    s.practice = std::move(practice);
    return s;
}
PracticeSettings at(int speed, int semitones) {
    PracticeSettings p;
    p.speedPercent = speed;
    p.semitones = semitones;
    return p;
}
} // namespace

// An undo puts the lyrics back but leaves speed, key and loop as the singer set them last; the
// records it does not need to change stay shared with the history.
TEST(KeptSettings, UndoKeepsTheCurrentPracticeSettings) {
    LibraryState before;
    before.songs = SharedSongs{song("a", std::nullopt), song("b", at(80, -2)), song("c", at(90, 0))};
    before.activeSongId = "a";
    LibraryState now = before;
    now.songs.edit(0).practice = at(70, 1); // set after the step being undone
    now.songs.edit(1).practice.reset();
    now.songs.edit(0).lyrics = "新词";

    const LibraryState restored = practice::keepPracticeSettings(before, now);
    EXPECT_EQ(restored.songs[0].lyrics, "词");
    EXPECT_EQ(restored.songs[0].practice, at(70, 1));
    EXPECT_FALSE(restored.songs[1].practice.has_value());
    EXPECT_EQ(restored.songs[2].practice, at(90, 0));
    EXPECT_EQ(restored.songs.identity(2), before.songs.identity(2));

    // A song the current library no longer holds (an undone delete) comes back as it was.
    LibraryState without;
    without.songs = SharedSongs{song("a", at(70, 1))};
    EXPECT_EQ(practice::keepPracticeSettings(before, without).songs[1].practice, at(80, -2));
}
