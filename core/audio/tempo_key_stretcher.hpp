// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tempo and key changed independently of each other (Rubber Band's R3 engine in real-time mode),
// with interleaved frames in and out, and output lined up with input: the first frame out after a
// restart belongs to the first frame fed after it.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/audio/output_format.hpp"

namespace RubberBand {
class RubberBandStretcher;
}

namespace cantiva::audio {

class TempoKeyStretcher {
public:
    // No feed is ever longer than `maxFeedFrames`.
    TempoKeyStretcher(OutputFormat format, std::size_t maxFeedFrames);
    ~TempoKeyStretcher();
    TempoKeyStretcher(const TempoKeyStretcher&) = delete;
    TempoKeyStretcher& operator=(const TempoKeyStretcher&) = delete;

    // timeRatio = output duration / input duration; pitchScale = output frequency / input frequency.
    // Takes effect smoothly on a running stretch.
    void setRatios(double timeRatio, double pitchScale);
    double timeRatio() const { return timeRatio_; }

    // Forgets everything fed and starts again. `lead` (interleaved, `leadFrames` long) is the sound
    // just before the next frame fed: it warms the stretcher up and gives no output of its own, so
    // that a stretch taking over from unstretched playback starts at full strength.
    void restart(const float* lead = nullptr, std::size_t leadFrames = 0);

    // How many input frames the next feed should bring for more output to come (1…maxFeedFrames).
    std::size_t inputWanted() const;
    // `last` ends the run: everything fed then comes out, after which ready() is -1.
    void feed(const float* interleaved, std::size_t frames, bool last);

    // Output frames that take() can give now, or -1 once a run ended by a last feed is all out.
    long ready();
    std::size_t take(float* interleaved, std::size_t frames);

private:
    void process(const float* interleaved, std::size_t frames, bool last);
    std::size_t retrieve(float* interleaved, std::size_t frames);

    OutputFormat format_;
    std::size_t maxFeed_;
    std::unique_ptr<RubberBand::RubberBandStretcher> stretcher_;
    double timeRatio_ = 1;
    double pitchScale_ = 1;
    std::size_t delayLeft_ = 0;
    std::vector<std::vector<float>> planes_;
    std::vector<float*> planePointers_;
    std::vector<float> scratch_;
};

} // namespace cantiva::audio
