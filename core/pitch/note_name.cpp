// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pitch/note_name.hpp"

#include <array>
#include <cmath>
#include <limits>

namespace cantiva::pitch {

namespace {

constexpr double kA4Hz = 440.0;
constexpr int kA4Midi = 69;

// Floor division, so notes below C-1 still get their octave and pitch class.
int floorDiv(int a, int b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

} // namespace

double midiOfHz(double hz) {
    if (!(hz > 0))
        return -std::numeric_limits<double>::infinity();
    return kA4Midi + 12.0 * std::log2(hz / kA4Hz);
}

double hzOfMidi(double midi) {
    return kA4Hz * std::exp2((midi - kA4Midi) / 12.0);
}

std::string noteName(int midi) {
    static constexpr std::array<const char*, 12> kClasses = {"C",  "C♯", "D",  "D♯", "E",  "F",
                                                             "F♯", "G",  "G♯", "A",  "A♯", "B"};
    const int octave = floorDiv(midi, 12) - 1;
    return std::string(kClasses[static_cast<std::size_t>(midi - 12 * floorDiv(midi, 12))]) +
           std::to_string(octave);
}

NearestNote nearestNote(double hz) {
    NearestNote note;
    const double midi = midiOfHz(hz);
    if (!std::isfinite(midi))
        return note;
    // floor(x + 0.5) rounds a half up, which keeps the cents within [-50, +50).
    note.midi = static_cast<int>(std::floor(midi + 0.5));
    note.cents = 100.0 * (midi - note.midi);
    note.name = noteName(note.midi);
    return note;
}

} // namespace cantiva::pitch
