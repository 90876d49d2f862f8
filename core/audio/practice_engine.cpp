// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/audio/practice_engine.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace cantiva::audio {

namespace {

constexpr std::size_t kBlockFrames = 256;

// The position word: the low 16 bits of the seek generation over 48 bits of source frame (six
// thousand years at 48 kHz), so that one atomic carries both and a stale position is told apart.
constexpr int kFrameBits = 48;
constexpr std::uint64_t kFrameMask = (std::uint64_t{1} << kFrameBits) - 1;

std::uint64_t generationTag(std::uint32_t generation) {
    return generation & 0xffffu;
}

std::size_t ringBlocks(const OutputFormat& format) {
    const auto frames = static_cast<std::size_t>(framesForMs(format, PracticeEngine::kRingMs));
    return std::max<std::size_t>(4, (frames + kBlockFrames - 1) / kBlockFrames);
}

// How long the worker sleeps when there is nothing to do; the callback frees room without telling
// it (a notify could take a lock), so it looks again after this.
constexpr auto kIdlePoll = std::chrono::milliseconds(3);
constexpr auto kEndedPoll = std::chrono::milliseconds(50);

} // namespace

PracticeEngine::PracticeEngine(OutputFormat format)
    : format_(format), channels_(static_cast<std::size_t>(format.channels)), renderer_(format),
      ring_(ringBlocks(format), kBlockFrames * channels_) {}

PracticeEngine::~PracticeEngine() {
    stop();
}

std::optional<std::string> PracticeEngine::open(const std::string& path) {
    stop();
    auto error = renderer_.open(path);
    durationMs_ = error ? 0 : renderer_.durationMs();
    {
        std::lock_guard lock(loopMutex_);
        loop_.reset();
    }
    renderer_.setLoop(std::nullopt);
    appliedLoopVersion_ = loopVersion_.fetch_add(1) + 1;
    // A new generation: whatever the ring still holds of the last track is dropped by pull().
    seekTarget_.store(0);
    appliedGeneration_ = generation_.fetch_add(1, std::memory_order_release) + 1;
    endMarkerSent_ = false;
    storePosition(appliedGeneration_, 0);
    if (error)
        endedGeneration_.store(appliedGeneration_);
    return error;
}

void PracticeEngine::setSpeedPercent(int percent) {
    speed_.store(PracticeRenderer::clampSpeed(percent));
    wake();
}

void PracticeEngine::setSemitones(int semitones) {
    semitones_.store(PracticeRenderer::clampSemitones(semitones));
    wake();
}

bool PracticeEngine::setLoop(std::optional<LoopSpan> loop) {
    if (loop) {
        loop->startMs = std::max<std::int64_t>(loop->startMs, 0);
        loop->endMs = std::min(loop->endMs, durationMs_);
        if (loop->endMs <= loop->startMs)
            return false;
    }
    {
        std::lock_guard lock(loopMutex_);
        loop_ = loop;
    }
    loopVersion_.fetch_add(1, std::memory_order_release);
    wake();
    return true;
}

void PracticeEngine::setCountInMs(int ms) {
    countInMs_.store(std::max(ms, 0));
    wake();
}

void PracticeEngine::seek(std::int64_t ms) {
    seekTarget_.store(
        std::clamp<std::int64_t>(framesForMs(format_, ms), 0, framesForMs(format_, durationMs_)));
    generation_.fetch_add(1, std::memory_order_release);
    wake();
}

void PracticeEngine::applyControls() {
    if (const int speed = speed_.load(); speed != appliedSpeed_)
        renderer_.setSpeedPercent(appliedSpeed_ = speed);
    if (const int semitones = semitones_.load(); semitones != appliedSemitones_)
        renderer_.setSemitones(appliedSemitones_ = semitones);
    if (const int countIn = countInMs_.load(); countIn != appliedCountIn_)
        renderer_.setCountInFrames(framesForMs(format_, appliedCountIn_ = countIn));
    if (const std::uint32_t version = loopVersion_.load(std::memory_order_acquire);
        version != appliedLoopVersion_) {
        appliedLoopVersion_ = version;
        std::optional<LoopFrames> frames;
        {
            std::lock_guard lock(loopMutex_);
            if (loop_)
                frames = LoopFrames{framesForMs(format_, loop_->startMs), framesForMs(format_, loop_->endMs)};
        }
        renderer_.setLoop(frames);
    }
    if (const std::uint32_t generation = generation_.load(std::memory_order_acquire);
        generation != appliedGeneration_) {
        appliedGeneration_ = generation;
        endMarkerSent_ = false;
        renderer_.seekToFrame(seekTarget_.load());
    }
}

std::size_t PracticeEngine::renderOffline(float* out, std::size_t frames) {
    std::size_t done = 0;
    if (!running()) {
        applyControls();
        double last = -1;
        while (done < frames) {
            const RenderedRun run = renderer_.render(out + done * channels_, frames - done);
            if (run.frames == 0) {
                endedGeneration_.store(appliedGeneration_);
                break;
            }
            last = run.sourceStart + run.sourceStep * static_cast<double>(run.frames - 1);
            done += run.frames;
        }
        if (last >= 0)
            storePosition(appliedGeneration_, last);
    }
    std::fill(out + done * channels_, out + frames * channels_, 0.0f);
    return done;
}

void PracticeEngine::start() {
    if (running() || !renderer_.isOpen())
        return;
    stopping_.store(false);
    worker_ = std::thread([this] { run(); });
}

void PracticeEngine::stop() {
    if (!running())
        return;
    stopping_.store(true);
    wake();
    worker_.join();
}

void PracticeEngine::wake() {
    {
        std::lock_guard lock(wakeMutex_);
        woken_ = true;
    }
    wakeUp_.notify_one();
}

void PracticeEngine::run() {
    while (!stopping_.load()) {
        applyControls();
        AudioBlock* block = ring_.writable();
        std::chrono::milliseconds idle{0};
        if (block == nullptr) {
            idle = kIdlePoll;
        } else if (renderer_.ended()) {
            if (!endMarkerSent_) {
                block->frames = 0;
                block->generation = appliedGeneration_;
                block->endOfTrack = true;
                ring_.publish();
                endMarkerSent_ = true;
            }
            idle = kEndedPoll;
        } else {
            const RenderedRun run = renderer_.render(block->samples.data(), kBlockFrames);
            if (run.frames > 0) {
                block->frames = run.frames;
                block->generation = appliedGeneration_;
                block->sourceStart = run.sourceStart;
                block->sourceStep = run.sourceStep;
                block->endOfTrack = false;
                ring_.publish();
            }
        }
        if (idle.count() > 0) {
            std::unique_lock lock(wakeMutex_);
            wakeUp_.wait_for(lock, idle, [this] { return woken_; });
            woken_ = false;
        }
    }
}

std::size_t PracticeEngine::pull(float* out, std::size_t frames) noexcept {
    const std::uint32_t generation = generation_.load(std::memory_order_acquire);
    std::size_t done = 0;
    double last = -1;
    while (done < frames) {
        AudioBlock* block = ring_.readable();
        if (block == nullptr)
            break;
        if (block->generation != generation || block->endOfTrack) {
            // Sound from before a seek, or the end of the track: nothing to hand out.
            if (block->generation == generation)
                endedGeneration_.store(generation);
            ring_.release();
            readOffset_ = 0;
            continue;
        }
        const std::size_t n = std::min(block->frames - readOffset_, frames - done);
        std::memcpy(out + done * channels_, block->samples.data() + readOffset_ * channels_,
                    n * channels_ * sizeof(float));
        readOffset_ += n;
        done += n;
        last = block->sourceStart + block->sourceStep * static_cast<double>(readOffset_ - 1);
        if (readOffset_ == block->frames) {
            ring_.release();
            readOffset_ = 0;
        }
    }
    std::fill(out + done * channels_, out + frames * channels_, 0.0f);
    if (last >= 0)
        storePosition(generation, last);
    return done;
}

void PracticeEngine::storePosition(std::uint32_t generation, double sourceFrame) noexcept {
    const auto frame = static_cast<std::uint64_t>(std::max(0.0, std::round(sourceFrame)));
    position_.store(generationTag(generation) << kFrameBits | (frame & kFrameMask),
                    std::memory_order_release);
}

std::int64_t PracticeEngine::positionMs() const {
    const std::uint64_t word = position_.load(std::memory_order_acquire);
    if (word >> kFrameBits != generationTag(generation_.load(std::memory_order_acquire)))
        return msForFrames(format_, seekTarget_.load());
    return msForFrames(format_, static_cast<std::int64_t>(word & kFrameMask));
}

bool PracticeEngine::ended() const {
    return endedGeneration_.load() == generation_.load();
}

} // namespace cantiva::audio
