// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The practice player's sound, made on the caller's thread: the track decoded, changed in tempo
// and key, looped between two points with a short fade on each side of the jump and a count-in
// gap before each repeat. Each call renders a run of frames whose source positions are known, so
// that whoever plays them can tell where in the recording the listener is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/audio/output_format.hpp"
#include "core/audio/tempo_key_stretcher.hpp"
#include "core/audio/track_decoder.hpp"

namespace cantiva::audio {

struct LoopFrames {
    std::int64_t start = 0;
    std::int64_t end = 0;
};

// Output frames whose source positions run evenly from `sourceStart`, `sourceStep` apart
// (0 in a count-in, where the position stays on the loop's start).
struct RenderedRun {
    std::size_t frames = 0;
    double sourceStart = 0;
    double sourceStep = 0;
};

class PracticeRenderer {
public:
    static constexpr int kMinSpeedPercent = 50;
    static constexpr int kMaxSpeedPercent = 150;
    static constexpr int kSpeedStepPercent = 5;
    static constexpr int kMaxSemitones = 6;

    explicit PracticeRenderer(OutputFormat format = {});
    ~PracticeRenderer();

    // Opens a track and puts the play position on its start.
    std::optional<std::string> open(const std::string& path);
    bool isOpen() const { return decoder_.isOpen(); }

    // Clamped to 50…150 in steps of 5, and to −6…+6.
    void setSpeedPercent(int percent);
    void setSemitones(int semitones);
    static int clampSpeed(int percent);
    static int clampSemitones(int semitones);

    // The loop wraps whenever playback reaches its end from inside or before it; a playhead already
    // past its end plays on to the end of the track.
    void setLoop(std::optional<LoopFrames> loop);
    void setCountInFrames(std::int64_t frames);
    void seekToFrame(std::int64_t frame);

    // Up to `frames` interleaved frames into `out`; 0 only once the track has ended.
    RenderedRun render(float* out, std::size_t frames);
    bool ended() const { return phase_ == Phase::Ended; }

    std::int64_t durationFrames() const { return decoder_.durationFrames(); }
    std::int64_t durationMs() const { return decoder_.durationMs(); }
    const OutputFormat& format() const { return format_; }

private:
    enum class Phase { Playing, Draining, CountIn, Ended };

    bool unity() const;
    void startSegment(std::int64_t frame);
    void produce();
    void produceUnstretched();
    void produceStretched();
    void switchToStretch();
    void endInput();
    void fadeOutTail();
    void finishSegment();
    void append(const float* frames, std::size_t count, const double* positions);
    void compactPending();
    std::size_t pendingFrames() const { return pendingEnd_ - pendingStart_; }
    std::size_t pendingRoom() const { return pendingCapacity_ - pendingFrames(); }
    std::int64_t segmentEnd() const;
    void keepHistory(const float* frames, std::size_t count);

    OutputFormat format_;
    std::size_t channels_;
    std::size_t fadeFrames_;
    TrackDecoder decoder_;
    TempoKeyStretcher stretcher_;

    int speedPercent_ = 100;
    int semitones_ = 0;
    std::optional<LoopFrames> loop_;
    std::int64_t countInFrames_ = 0;

    Phase phase_ = Phase::Ended;
    bool stretching_ = false;
    bool inputDone_ = false;
    bool jumpAtEnd_ = false;
    std::int64_t restartFrame_ = 0;
    std::int64_t countInLeft_ = 0;
    // The next source frame the decoder gives, and the source position of the next stretched frame.
    std::int64_t sourceRead_ = 0;
    double sourceOut_ = 0;
    std::size_t fadedIn_ = 0;

    // Made sound not yet handed out, with the source position of each frame. The last fade's worth
    // is held back while the segment plays on, so that a loop's fade-out can still be laid on it.
    std::size_t pendingCapacity_;
    std::vector<float> pending_;
    std::vector<double> pendingPositions_;
    std::size_t pendingStart_ = 0;
    std::size_t pendingEnd_ = 0;

    // The latest unstretched sound (a ring), where a stretch that takes over while playing starts.
    std::vector<float> history_;
    std::size_t historyFrames_;
    std::size_t historyAt_ = 0;
    std::size_t historyFilled_ = 0;

    // Stretched frames still to be crossfaded into held-back unstretched ones, from this index on.
    std::size_t crossfadeAt_ = 0;
    std::size_t crossfadeLeft_ = 0;
    std::size_t crossfadeLength_ = 0;

    std::vector<float> chunk_;
    std::vector<double> chunkPositions_;
    std::vector<float> leadScratch_;
};

} // namespace cantiva::audio
