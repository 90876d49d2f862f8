// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/audio/practice_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace cantiva::audio {

namespace {

// Frames decoded or fed to the stretcher at a time.
constexpr std::size_t kChunkFrames = 2048;
// Room for the stretcher's output of one chunk at the slowest speed, several times over.
constexpr std::size_t kPendingFrames = 16384;
// The most unstretched sound kept as a stretch's lead; more than Rubber Band asks for at any ratio.
constexpr std::size_t kHistoryFrames = 16384;
// How much of it warms up a stretch that takes over while playing.
constexpr std::size_t kLeadFrames = 8192;
// Long enough that the jump of a loop makes no click, short enough to be heard as a cut.
constexpr double kFadeSeconds = 0.005;

// Raised cosine: no corner where the fade starts or ends.
float fadeGain(std::size_t k, std::size_t length) {
    return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * (static_cast<double>(k) + 0.5) /
                                                   static_cast<double>(length)));
}

} // namespace

PracticeRenderer::PracticeRenderer(OutputFormat format)
    : format_(format), channels_(static_cast<std::size_t>(format.channels)),
      fadeFrames_(std::max<std::size_t>(1, static_cast<std::size_t>(kFadeSeconds * format.sampleRate))),
      stretcher_(format, kChunkFrames), pendingCapacity_(kPendingFrames),
      pending_(kPendingFrames * channels_), pendingPositions_(kPendingFrames),
      history_(kHistoryFrames * channels_), historyFrames_(kHistoryFrames),
      chunk_(kChunkFrames * 2 * channels_), chunkPositions_(kChunkFrames * 2), leadScratch_(history_.size()) {
}

PracticeRenderer::~PracticeRenderer() = default;

std::optional<std::string> PracticeRenderer::open(const std::string& path) {
    if (auto error = decoder_.open(path, format_)) {
        phase_ = Phase::Ended;
        return error;
    }
    startSegment(0);
    return std::nullopt;
}

int PracticeRenderer::clampSpeed(int percent) {
    const int stepped = (std::clamp(percent, kMinSpeedPercent, kMaxSpeedPercent) + kSpeedStepPercent / 2) /
                        kSpeedStepPercent * kSpeedStepPercent;
    return std::clamp(stepped, kMinSpeedPercent, kMaxSpeedPercent);
}

int PracticeRenderer::clampSemitones(int semitones) {
    return std::clamp(semitones, -kMaxSemitones, kMaxSemitones);
}

void PracticeRenderer::setSpeedPercent(int percent) {
    speedPercent_ = clampSpeed(percent);
}
void PracticeRenderer::setSemitones(int semitones) {
    semitones_ = clampSemitones(semitones);
}
void PracticeRenderer::setLoop(std::optional<LoopFrames> loop) {
    loop_ = loop;
}
void PracticeRenderer::setCountInFrames(std::int64_t frames) {
    countInFrames_ = std::max<std::int64_t>(frames, 0);
}

void PracticeRenderer::seekToFrame(std::int64_t frame) {
    if (!decoder_.isOpen())
        return;
    startSegment(std::clamp<std::int64_t>(frame, 0, std::max<std::int64_t>(durationFrames(), 0)));
}

bool PracticeRenderer::unity() const {
    return speedPercent_ == 100 && semitones_ == 0;
}

std::int64_t PracticeRenderer::segmentEnd() const {
    if (loop_ && sourceRead_ <= loop_->end)
        return loop_->end;
    return std::numeric_limits<std::int64_t>::max();
}

void PracticeRenderer::startSegment(std::int64_t frame) {
    if (frame != decoder_.positionFrame() && !decoder_.seekToFrame(frame)) {
        phase_ = Phase::Ended;
        return;
    }
    sourceRead_ = frame;
    sourceOut_ = static_cast<double>(frame);
    pendingStart_ = pendingEnd_ = 0;
    fadedIn_ = 0;
    inputDone_ = false;
    jumpAtEnd_ = false;
    historyFilled_ = 0;
    crossfadeLeft_ = 0;
    // At the original speed and key the stretcher is left out altogether, so that playback is the
    // decoded file sample for sample.
    stretching_ = !unity();
    if (stretching_) {
        stretcher_.setRatios(100.0 / speedPercent_, std::exp2(semitones_ / 12.0));
        stretcher_.restart();
    }
    phase_ = Phase::Playing;
}

RenderedRun PracticeRenderer::render(float* out, std::size_t frames) {
    while (frames > 0) {
        switch (phase_) {
        case Phase::Ended:
            return {};
        case Phase::CountIn: {
            const auto n = static_cast<std::size_t>(
                std::min<std::int64_t>(countInLeft_, static_cast<std::int64_t>(frames)));
            std::fill_n(out, n * channels_, 0.0f);
            countInLeft_ -= static_cast<std::int64_t>(n);
            const RenderedRun run{n, static_cast<double>(restartFrame_), 0};
            if (countInLeft_ == 0)
                startSegment(restartFrame_);
            return run;
        }
        case Phase::Playing:
        case Phase::Draining: {
            const std::size_t hold = phase_ == Phase::Playing ? fadeFrames_ : 0;
            const std::size_t want = std::min(frames, pendingCapacity_ / 2);
            if (phase_ == Phase::Playing && pendingFrames() < want + hold) {
                produce();
                continue;
            }
            const std::size_t n = std::min(pendingFrames() - hold, frames);
            if (n == 0) {
                finishSegment();
                continue;
            }
            std::memcpy(out, pending_.data() + pendingStart_ * channels_, n * channels_ * sizeof(float));
            const double first = pendingPositions_[pendingStart_];
            const double last = pendingPositions_[pendingStart_ + n - 1];
            pendingStart_ += n;
            return RenderedRun{n, first, n > 1 ? (last - first) / static_cast<double>(n - 1) : 0.0};
        }
        }
    }
    return {};
}

void PracticeRenderer::produce() {
    if (!stretching_ && !unity())
        switchToStretch();
    if (stretching_)
        produceStretched();
    else
        produceUnstretched();
}

void PracticeRenderer::produceUnstretched() {
    const std::int64_t left = segmentEnd() - sourceRead_;
    const auto n = static_cast<std::size_t>(
        std::clamp<std::int64_t>(left, 0, static_cast<std::int64_t>(std::min(kChunkFrames, pendingRoom()))));
    const std::size_t got = n > 0 ? decoder_.read(chunk_.data(), n) : 0;
    for (std::size_t i = 0; i < got; ++i)
        chunkPositions_[i] = static_cast<double>(sourceRead_ + static_cast<std::int64_t>(i));
    append(chunk_.data(), got, chunkPositions_.data());
    keepHistory(chunk_.data(), got);
    sourceRead_ += static_cast<std::int64_t>(got);
    if (got < n || n == 0 || sourceRead_ >= segmentEnd())
        endInput();
}

void PracticeRenderer::produceStretched() {
    stretcher_.setRatios(100.0 / speedPercent_, std::exp2(semitones_ / 12.0));
    const long ready = stretcher_.ready();
    if (ready > 0) {
        const std::size_t n =
            std::min({static_cast<std::size_t>(ready), pendingRoom(), chunkPositions_.size()});
        const std::size_t got = stretcher_.take(chunk_.data(), n);
        // Source frames per output frame at the ratio the stretcher works at now.
        const double step = 1.0 / stretcher_.timeRatio();
        const auto limit = static_cast<double>(sourceRead_);
        // The stretcher is fed on past a loop's end and its output cut there: what it gives after a
        // last feed is not clean, so only the end of the track ends its run. There the output is cut
        // where the input ends; what follows is a tail of near silence from windows reaching past it.
        const bool loopAhead = loop_ && sourceOut_ <= static_cast<double>(loop_->end);
        double end = loopAhead ? static_cast<double>(loop_->end) : std::numeric_limits<double>::infinity();
        if (inputDone_)
            end = std::min(end, limit);
        const double room = std::max(0.0, std::ceil((end - sourceOut_) / step));
        const std::size_t keep = room < static_cast<double>(got) ? static_cast<std::size_t>(room) : got;
        for (std::size_t i = 0; i < keep; ++i)
            chunkPositions_[i] = std::min(sourceOut_ + step * static_cast<double>(i), limit);
        sourceOut_ = std::min(sourceOut_ + step * static_cast<double>(keep), limit);
        std::size_t mixed = 0;
        for (; mixed < keep && crossfadeLeft_ > 0; ++mixed, ++crossfadeAt_, --crossfadeLeft_) {
            const float g = fadeGain(crossfadeLength_ - crossfadeLeft_, crossfadeLength_);
            float* to = pending_.data() + crossfadeAt_ * channels_;
            const float* from = chunk_.data() + mixed * channels_;
            for (std::size_t c = 0; c < channels_; ++c)
                to[c] = to[c] * (1 - g) + from[c] * g;
        }
        append(chunk_.data() + mixed * channels_, keep - mixed, chunkPositions_.data() + mixed);
        if (keep < got && loopAhead && sourceOut_ >= static_cast<double>(loop_->end)) {
            jumpAtEnd_ = true;
            restartFrame_ = loop_->start;
            phase_ = Phase::Draining;
            fadeOutTail();
        }
        return;
    }
    if (inputDone_) {
        // Everything fed came out: the segment's sound is all made.
        phase_ = Phase::Draining;
        if (jumpAtEnd_)
            fadeOutTail();
        return;
    }
    const std::size_t n = stretcher_.inputWanted();
    const std::size_t got = decoder_.read(chunk_.data(), n);
    sourceRead_ += static_cast<std::int64_t>(got);
    const bool last = got < n;
    stretcher_.feed(chunk_.data(), got, last);
    if (last)
        endInput();
}

void PracticeRenderer::switchToStretch() {
    // The stretch takes over a fade's length before the last frame decoded: it is warmed up on the
    // sound before that point, fed again from there, and its first frames are crossfaded into the
    // unstretched ones still held back.
    stretcher_.setRatios(100.0 / speedPercent_, std::exp2(semitones_ / 12.0));
    const std::size_t tail = std::min({fadeFrames_, pendingFrames(), historyFilled_});
    const std::size_t lead = std::min(historyFilled_ - tail, kLeadFrames);
    const auto historyFrame = [&](std::size_t back) {
        return history_.data() + ((historyAt_ + historyFrames_ - back) % historyFrames_) * channels_;
    };
    for (std::size_t i = 0; i < lead + tail; ++i)
        std::memcpy(leadScratch_.data() + i * channels_, historyFrame(lead + tail - i),
                    channels_ * sizeof(float));
    stretcher_.restart(leadScratch_.data(), lead);
    for (std::size_t done = 0; done < tail;) {
        const std::size_t n = std::min(tail - done, stretcher_.inputWanted());
        stretcher_.feed(leadScratch_.data() + (lead + done) * channels_, n, false);
        done += n;
    }
    sourceOut_ = static_cast<double>(sourceRead_ - static_cast<std::int64_t>(tail));
    crossfadeAt_ = pendingEnd_ - tail;
    crossfadeLeft_ = tail;
    crossfadeLength_ = tail;
    stretching_ = true;
}

void PracticeRenderer::endInput() {
    inputDone_ = true;
    const bool trackEnded = sourceRead_ < segmentEnd();
    jumpAtEnd_ = loop_ && sourceRead_ > loop_->start && (sourceRead_ >= loop_->end || trackEnded);
    restartFrame_ = loop_ ? loop_->start : 0;
    if (!stretching_) {
        phase_ = Phase::Draining;
        if (jumpAtEnd_)
            fadeOutTail();
    }
}

void PracticeRenderer::fadeOutTail() {
    const std::size_t n = std::min(fadeFrames_, pendingFrames());
    for (std::size_t j = 0; j < n; ++j) {
        const float g = fadeGain(n - 1 - j, fadeFrames_);
        float* frame = pending_.data() + (pendingEnd_ - n + j) * channels_;
        for (std::size_t c = 0; c < channels_; ++c)
            frame[c] *= g;
    }
}

void PracticeRenderer::finishSegment() {
    if (!jumpAtEnd_) {
        phase_ = Phase::Ended;
    } else if (countInFrames_ > 0) {
        phase_ = Phase::CountIn;
        countInLeft_ = countInFrames_;
    } else {
        startSegment(restartFrame_);
    }
}

void PracticeRenderer::append(const float* frames, std::size_t count, const double* positions) {
    if (pendingEnd_ + count > pendingCapacity_)
        compactPending();
    float* to = pending_.data() + pendingEnd_ * channels_;
    std::memcpy(to, frames, count * channels_ * sizeof(float));
    for (std::size_t i = 0; i < count && fadedIn_ < fadeFrames_; ++i, ++fadedIn_) {
        const float g = fadeGain(fadedIn_, fadeFrames_);
        for (std::size_t c = 0; c < channels_; ++c)
            to[i * channels_ + c] *= g;
    }
    std::copy_n(positions, count, pendingPositions_.data() + pendingEnd_);
    pendingEnd_ += count;
}

void PracticeRenderer::compactPending() {
    const std::size_t n = pendingFrames();
    std::memmove(pending_.data(), pending_.data() + pendingStart_ * channels_, n * channels_ * sizeof(float));
    std::memmove(pendingPositions_.data(), pendingPositions_.data() + pendingStart_, n * sizeof(double));
    pendingStart_ = 0;
    pendingEnd_ = n;
}

void PracticeRenderer::keepHistory(const float* frames, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(history_.data() + historyAt_ * channels_, frames + i * channels_,
                    channels_ * sizeof(float));
        historyAt_ = (historyAt_ + 1) % historyFrames_;
    }
    historyFilled_ = std::min(historyFilled_ + count, historyFrames_);
}

} // namespace cantiva::audio
