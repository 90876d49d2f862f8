// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sung pitch of mono sound: live, while the microphone records (small window, so the note
// reaches the screen soon after the voice), and whole, for the curve of a finished take (coarser
// hop, wider window). aubio's YIN does the work; this header keeps aubio out of its includers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace cantiva::audio {

struct PitchPoint {
    // The sample (in the input's rate, counted from the first pushed) the estimate stands for: the
    // middle of its analysis window. The first few lie before 0, their windows padded with silence.
    std::int64_t frame = 0;
    // 0 when there is no pitch: silence, noise, unvoiced sound, or a pitch outside C2 to C6.
    float hz = 0;
    // aubio's confidence in [0, 1]; below the gate, hz is 0.
    float confidence = 0;
};

// How much sound each estimate looks at and how often one is made, in frames of the input's rate.
struct PitchShape {
    int windowFrames = 0;
    int hopFrames = 0;
    // Analyse every n-th sample of the sound low-passed under C6's fourth harmonic; both sizes above
    // must be multiples of it. Halves the cost of a take's curve; the live tracker takes every one.
    int decimation = 1;
};

class PitchTracker {
public:
    virtual ~PitchTracker();
    // Any block size; appends one point per completed hop. Safe on an audio thread: no lock, and no
    // allocation beyond the growth of `out` (reserve it to have none).
    virtual void push(const float* mono, std::size_t frames, std::vector<PitchPoint>& out) = 0;
    virtual int hopFrames() const = 0;
    virtual int windowFrames() const = 0;
    // Forgets the sound so far and counts frames from 0 again; allocates nothing either.
    virtual void reset() = 0;
};

// The live shape: a 26 ms window and a 2 ms hop, so that with one 60 Hz frame on top a sung note
// reaches the screen within 45 ms of the voice. The price of the short window is the bottom of the
// range: it finds nothing below about 78 Hz (D♯2); the curve of a take reaches C2.
PitchShape livePitchShape(int sampleRate);
// For whole takes: a 10 ms hop and a window wide enough for C2, at half the rate.
PitchShape curvePitchShape(int sampleRate);

// nullptr for a rate outside 8 to 192 kHz or a shape that does not fit it.
std::unique_ptr<PitchTracker> makePitchTracker(int sampleRate, PitchShape shape);
std::unique_ptr<PitchTracker> makeLivePitchTracker(int sampleRate);

// The curve of sound held whole; a take too long to hold streams through a tracker made with
// curvePitchShape() instead. Empty for an unsupported rate.
std::vector<PitchPoint> pitchCurve(const float* mono, std::size_t frames, int sampleRate);

} // namespace cantiva::audio
