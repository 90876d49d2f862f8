// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Frequencies as notes of equal temperament, A4 = 440 Hz = MIDI 69: the names the sung pitch is
// shown with, and the grid of notes it is drawn on.
#pragma once

#include <string>

namespace cantiva::pitch {

// The grid runs from C2 to C6, the range of the voices the app listens for.
inline constexpr int kPitchGridLowMidi = 36;
inline constexpr int kPitchGridHighMidi = 84;

// Fractional MIDI numbers; midiOfHz of 0 or less is -infinity.
double midiOfHz(double hz);
double hzOfMidi(double midi);

struct NearestNote {
    int midi = 0;
    std::string name; // "C4", "C♯4", …: sharps only, octaves as in scientific pitch notation
    double cents = 0; // how far hz lies from the note, in [-50, +50)
};

// For hz > 0; anything else gives midi 0 and an empty name.
NearestNote nearestNote(double hz);

// The name of a MIDI note, as nearestNote() gives it.
std::string noteName(int midi);

} // namespace cantiva::pitch
