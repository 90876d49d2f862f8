// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The practice player: a recording played slower or faster without its key changing, in another
// key without its tempo changing, looped between two points with a count-in before each repeat.
// A worker thread makes the sound ahead into a lock-free ring that the sound device's callback
// drains with pull(); renderOffline() makes it on the caller's thread instead, with no device and
// no thread (tests, benchmarks, exports). Use one of the two at a time.
//
// Threads: the setters, seek(), open(), start() and stop() belong to one controlling thread;
// pull() to the device's callback, which it never blocks; positionMs() and ended() to anyone.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/audio/block_ring.hpp"
#include "core/audio/output_format.hpp"
#include "core/audio/practice_player.hpp"
#include "core/audio/practice_renderer.hpp"

namespace cantiva::audio {

class PracticeEngine final : public PracticePlayer {
public:
    explicit PracticeEngine(OutputFormat format = {});
    ~PracticeEngine() override;
    PracticeEngine(const PracticeEngine&) = delete;
    PracticeEngine& operator=(const PracticeEngine&) = delete;

    // Opens a track (stopping the worker), at its start, without a loop. The error is TrackDecoder's.
    std::optional<std::string> open(const std::string& path) override;
    const OutputFormat& format() const { return format_; }
    std::int64_t durationMs() const override { return durationMs_; }

    // 50…150 in steps of 5 (others are clamped and rounded); −6…+6 semitones. Heard once the
    // sound already made has played (at most the ring's length).
    void setSpeedPercent(int percent) override;
    int speedPercent() const { return speed_.load(); }
    void setSemitones(int semitones) override;
    int semitones() const { return semitones_.load(); }

    // False, and the loop unchanged, for a span that holds no sound; the end is clamped to the
    // track's. nullopt plays straight on.
    bool setLoop(std::optional<LoopSpan> loop) override;
    // Silence before each repeat of the loop; 0 for none.
    void setCountInMs(int ms) override;
    void seek(std::int64_t ms) override;

    // Fills `frames` interleaved frames; returns how many hold sound (the rest, after the end of the
    // track, are silence). Does nothing while the worker runs.
    std::size_t renderOffline(float* out, std::size_t frames);

    void start() override;
    void stop() override;
    bool running() const { return worker_.joinable(); }

    // For the device's callback: fills `frames` frames from the ring, silence where it runs short.
    // Returns how many came from the ring. Never locks, allocates or waits.
    std::size_t pull(float* out, std::size_t frames) noexcept override;

    // Where in the recording the last frame handed out (by pull() or renderOffline()) comes from;
    // the seek's target until sound from there has been handed out.
    std::int64_t positionMs() const override;
    // The track's last sound has been handed out (and no seek came since).
    bool ended() const override;

    // Length of the ring between the worker and pull().
    static constexpr int kRingMs = 250;

private:
    void run();
    void applyControls();
    void wake();
    void storePosition(std::uint32_t generation, double sourceFrame) noexcept;

    OutputFormat format_;
    std::size_t channels_;
    PracticeRenderer renderer_;
    BlockRing ring_;
    std::int64_t durationMs_ = 0;

    // Controls, written by the controlling thread and taken over by whoever renders.
    std::atomic<int> speed_{100};
    std::atomic<int> semitones_{0};
    std::atomic<int> countInMs_{1000};
    std::atomic<std::int64_t> seekTarget_{0};
    std::atomic<std::uint32_t> generation_{0};
    std::mutex loopMutex_;
    std::optional<LoopSpan> loop_;
    std::atomic<std::uint32_t> loopVersion_{0};

    // What the renderer was last given (the rendering thread's own).
    int appliedSpeed_ = 100;
    int appliedSemitones_ = 0;
    int appliedCountIn_ = -1;
    std::uint32_t appliedGeneration_ = 0;
    std::uint32_t appliedLoopVersion_ = 0;
    bool endMarkerSent_ = false;

    // Position and end as last handed out, each tagged with its seek generation.
    std::atomic<std::uint64_t> position_{0};
    std::atomic<std::uint32_t> endedGeneration_{~0u};
    std::size_t readOffset_ = 0; // pull()'s own: frames of the oldest block already handed out

    std::thread worker_;
    std::atomic<bool> stopping_{false};
    std::mutex wakeMutex_;
    std::condition_variable wakeUp_;
    bool woken_ = false;
};

} // namespace cantiva::audio
