// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/audio/tempo_key_stretcher.hpp"

#include <rubberband/RubberBandStretcher.h>

#include <algorithm>
#include <cmath>

namespace cantiva::audio {

namespace {

using RubberBand::RubberBandStretcher;

// R3 for its sound; the consistent pitch method lets the key change while playing without a jump;
// formants are kept so that a voice moved in key does not sound like another voice.
constexpr RubberBandStretcher::Options kOptions =
    RubberBandStretcher::OptionProcessRealTime | RubberBandStretcher::OptionEngineFiner |
    RubberBandStretcher::OptionPitchHighConsistency | RubberBandStretcher::OptionFormantPreserved;

} // namespace

TempoKeyStretcher::TempoKeyStretcher(OutputFormat format, std::size_t maxFeedFrames)
    : format_(format), maxFeed_(maxFeedFrames),
      stretcher_(std::make_unique<RubberBandStretcher>(static_cast<std::size_t>(format.sampleRate),
                                                       static_cast<std::size_t>(format.channels), kOptions)) {
    stretcher_->setMaxProcessSize(maxFeed_);
    const auto channels = static_cast<std::size_t>(format.channels);
    // Output per feed can be up to twice the input at the slowest speed; more is taken in turns.
    planes_.assign(channels, std::vector<float>(maxFeed_ * 2));
    for (auto& plane : planes_)
        planePointers_.push_back(plane.data());
    scratch_.assign(maxFeed_ * channels, 0.0f);
    restart();
}

TempoKeyStretcher::~TempoKeyStretcher() = default;

void TempoKeyStretcher::setRatios(double timeRatio, double pitchScale) {
    if (timeRatio != timeRatio_)
        stretcher_->setTimeRatio(timeRatio);
    if (pitchScale != pitchScale_)
        stretcher_->setPitchScale(pitchScale);
    timeRatio_ = timeRatio;
    pitchScale_ = pitchScale;
}

void TempoKeyStretcher::restart(const float* lead, std::size_t leadFrames) {
    stretcher_->reset();
    stretcher_->setTimeRatio(timeRatio_);
    stretcher_->setPitchScale(pitchScale_);
    // Rubber Band leaves start alignment to the caller in real-time mode: pad the input by what it
    // asks for and drop the output delay it reports. The lead is fed as ordinary input after the
    // pad, and its share of the output dropped too.
    std::size_t silence = stretcher_->getPreferredStartPad();
    delayLeft_ = stretcher_->getStartDelay() +
                 static_cast<std::size_t>(std::lround(static_cast<double>(leadFrames) * timeRatio_));
    std::fill(scratch_.begin(), scratch_.end(), 0.0f);
    while (silence > 0) {
        const std::size_t n = std::min(silence, maxFeed_);
        process(scratch_.data(), n, false);
        silence -= n;
    }
    const auto channels = static_cast<std::size_t>(format_.channels);
    for (std::size_t done = 0; done < leadFrames;) {
        const std::size_t n = std::min(leadFrames - done, maxFeed_);
        process(lead + done * channels, n, false);
        done += n;
    }
}

std::size_t TempoKeyStretcher::inputWanted() const {
    return std::clamp<std::size_t>(stretcher_->getSamplesRequired(), 1, maxFeed_);
}

void TempoKeyStretcher::feed(const float* interleaved, std::size_t frames, bool last) {
    process(interleaved, std::min(frames, maxFeed_), last);
}

void TempoKeyStretcher::process(const float* interleaved, std::size_t frames, bool last) {
    const auto channels = static_cast<std::size_t>(format_.channels);
    for (std::size_t c = 0; c < channels; ++c) {
        float* plane = planes_[c].data();
        for (std::size_t i = 0; i < frames; ++i)
            plane[i] = interleaved[i * channels + c];
    }
    stretcher_->process(planePointers_.data(), frames, last);
}

long TempoKeyStretcher::ready() {
    while (delayLeft_ > 0) {
        const int available = stretcher_->available();
        if (available <= 0)
            return available;
        const std::size_t n = std::min({static_cast<std::size_t>(available), delayLeft_, planes_[0].size()});
        stretcher_->retrieve(planePointers_.data(), n);
        delayLeft_ -= n;
    }
    return stretcher_->available();
}

std::size_t TempoKeyStretcher::take(float* interleaved, std::size_t frames) {
    std::size_t done = 0;
    while (done < frames && ready() > 0)
        done += retrieve(interleaved + done * static_cast<std::size_t>(format_.channels), frames - done);
    return done;
}

std::size_t TempoKeyStretcher::retrieve(float* interleaved, std::size_t frames) {
    const auto channels = static_cast<std::size_t>(format_.channels);
    const std::size_t n = stretcher_->retrieve(planePointers_.data(), std::min(frames, planes_[0].size()));
    for (std::size_t c = 0; c < channels; ++c) {
        const float* plane = planes_[c].data();
        for (std::size_t i = 0; i < n; ++i)
            interleaved[i * channels + c] = plane[i];
    }
    return n;
}

} // namespace cantiva::audio
