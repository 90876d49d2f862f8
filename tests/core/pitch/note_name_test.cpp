// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>

#include "core/pitch/note_name.hpp"

using namespace cantiva::pitch;

TEST(NoteName, NearestNoteOfFrequencies) {
    struct Case {
        double hz;
        int midi;
        const char* name;
        double cents;
    };
    const Case cases[] = {
        {440.0, 69, "A4", 0.0},   {261.63, 60, "C4", 0.0}, {277.18, 61, "C♯4", 0.0}, {452.0, 69, "A4", 46.6},
        {65.41, 36, "C2", 0.0},   {1046.5, 84, "C6", 0.0}, {27.5, 21, "A0", 0.0},    {8.1758, 0, "C-1", 0.0},
        {466.16, 70, "A♯4", 0.0}, {246.94, 59, "B3", 0.0}, {435.0, 69, "A4", -19.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        const NearestNote note = nearestNote(c.hz);
        EXPECT_EQ(note.midi, c.midi);
        EXPECT_EQ(note.name, c.name);
        EXPECT_NEAR(note.cents, c.cents, 0.1);
    }
}

TEST(NoteName, CentsStayWithinHalfASemitone) {
    for (double midi = 30; midi < 90; midi += 0.037) {
        const NearestNote note = nearestNote(hzOfMidi(midi));
        ASSERT_GE(note.cents, -50.0) << midi;
        ASSERT_LT(note.cents, 50.0) << midi;
        ASSERT_NEAR(note.midi + note.cents / 100.0, midi, 1e-9);
    }
}

TEST(NoteName, GridAndConversions) {
    EXPECT_EQ(noteName(kPitchGridLowMidi), "C2");
    EXPECT_EQ(noteName(kPitchGridHighMidi), "C6");
    EXPECT_DOUBLE_EQ(hzOfMidi(69), 440.0);
    EXPECT_NEAR(midiOfHz(hzOfMidi(47.25)), 47.25, 1e-12);
    EXPECT_TRUE(std::isinf(midiOfHz(0)));
    EXPECT_TRUE(nearestNote(0).name.empty());
    EXPECT_TRUE(nearestNote(-3).name.empty());
}
