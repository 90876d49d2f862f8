// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/audio/pitch_tracker.hpp"

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cantiva::audio {

namespace {

// YIN's own threshold picks the first dip under it; the gate then drops what aubio is unsure of
// (noise, breath, the edge of a note), which yields a confidence well below it.
constexpr float kTolerance = 0.15f;
constexpr float kConfidenceGate = 0.8f;
// Below this level (dBFS over one hop) nothing is reported: room noise rather than a voice.
constexpr float kSilenceDb = -60.f;
// Reports outside C2 to C6 (with half a semitone either side) are the detector's mistakes on
// breath and consonants far more often than a voice.
const float kLowestHz = static_cast<float>(65.406 * std::pow(2.0, -0.5 / 12));
const float kHighestHz = static_cast<float>(1046.502 * std::pow(2.0, 0.5 / 12));

constexpr int kLagsPastDip = 4;

int framesOfMs(int sampleRate, double ms) {
    return static_cast<int>(std::lround(sampleRate * ms / 1000.0));
}

// A window of many small factors, as FFTW is slow on sizes with a large prime factor (1499 takes
// four times as long as 1536).
int fftFriendly(int frames) {
    return std::max(64, frames / 32 * 32);
}

// The low-pass before decimation: a 4th-order Butterworth at 5 kHz, two biquads (bilinear
// transform), run in double so its state never drifts.
class Biquad {
public:
    Biquad(double sampleRate, double cutoffHz, double q) {
        const double w = 2 * std::numbers::pi * cutoffHz / sampleRate;
        const double alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        b0_ = (1 - std::cos(w)) / 2 / a0;
        b1_ = 2 * b0_;
        b2_ = b0_;
        a1_ = -2 * std::cos(w) / a0;
        a2_ = (1 - alpha) / a0;
    }
    double operator()(double x) {
        const double y = b0_ * x + s1_;
        s1_ = b1_ * x - a1_ * y + s2_;
        s2_ = b2_ * x - a2_ * y;
        return y;
    }
    void clear() { s1_ = s2_ = 0; }

private:
    double b0_, b1_, b2_, a1_, a2_;
    double s1_ = 0, s2_ = 0;
};

constexpr double kDecimationCutoffHz = 5000;
// The Butterworth's two quality factors, and its delay at low frequencies: the sum of 1/Q over
// the cutoff's angular frequency.
constexpr double kButterworthQ1 = 0.54119610, kButterworthQ2 = 1.30656296;
constexpr double kButterworthDelay = 1 / kButterworthQ1 + 1 / kButterworthQ2;

class AubioPitchTracker final : public PitchTracker {
public:
    AubioPitchTracker(int sampleRate, PitchShape shape, aubio_pitch_t* pitch, fvec_t* hop, fvec_t* result)
        : shape_(shape), pitch_(pitch), hop_(hop), result_(result),
          // YIN compares the first half of the window with the sound up to half a window later, so
          // its longest period is half the window; aubio wants a few lags past a dip to call it one,
          // and at the edge it reports the edge instead (a sharp, wrong note).
          lowestHz_(std::max(
              kLowestHz, static_cast<float>(sampleRate) /
                             static_cast<float>(shape.windowFrames / 2 - kLagsPastDip * shape.decimation))),
          lowPass1_(sampleRate, kDecimationCutoffHz, kButterworthQ1),
          lowPass2_(sampleRate, kDecimationCutoffHz, kButterworthQ2),
          filterDelay_(shape.decimation > 1 ? static_cast<std::int64_t>(
                                                  std::lround(kButterworthDelay * sampleRate /
                                                              (2 * std::numbers::pi * kDecimationCutoffHz)))
                                            : 0) {}
    ~AubioPitchTracker() override {
        del_aubio_pitch(pitch_);
        del_fvec(hop_);
        del_fvec(result_);
    }
    AubioPitchTracker(const AubioPitchTracker&) = delete;
    AubioPitchTracker& operator=(const AubioPitchTracker&) = delete;

    void push(const float* mono, std::size_t frames, std::vector<PitchPoint>& out) override {
        const std::size_t hop = hop_->length;
        if (shape_.decimation > 1) {
            for (std::size_t i = 0; i < frames; ++i) {
                const double low = lowPass2_(lowPass1_(mono[i]));
                if (++skipped_ < shape_.decimation)
                    continue;
                skipped_ = 0;
                hop_->data[filled_++] = static_cast<float>(low);
                if (filled_ == hop) {
                    filled_ = 0;
                    out.push_back(analyse());
                }
            }
            return;
        }
        while (frames > 0) {
            const std::size_t n = std::min(frames, hop - filled_);
            std::copy_n(mono, n, hop_->data + filled_);
            filled_ += n;
            mono += n;
            frames -= n;
            if (filled_ == hop) {
                filled_ = 0;
                out.push_back(analyse());
            }
        }
    }

    int hopFrames() const override { return shape_.hopFrames; }
    int windowFrames() const override { return shape_.windowFrames; }

    void reset() override {
        // aubio keeps nothing but its window: hops of silence push the old sound out of it.
        fvec_zeros(hop_);
        for (int pushed = 0; pushed < shape_.windowFrames; pushed += shape_.hopFrames)
            aubio_pitch_do(pitch_, hop_, result_);
        lowPass1_.clear();
        lowPass2_.clear();
        skipped_ = 0;
        filled_ = 0;
        consumed_ = 0;
    }

private:
    PitchPoint analyse() {
        aubio_pitch_do(pitch_, hop_, result_);
        consumed_ += shape_.hopFrames;
        PitchPoint point;
        point.frame = consumed_ - shape_.windowFrames / 2 - filterDelay_;
        point.confidence = std::clamp(static_cast<float>(aubio_pitch_get_confidence(pitch_)), 0.f, 1.f);
        const float hz = static_cast<float>(result_->data[0]);
        if (point.confidence >= kConfidenceGate && hz >= lowestHz_ && hz <= kHighestHz)
            point.hz = hz;
        return point;
    }

    PitchShape shape_;
    aubio_pitch_t* pitch_;
    fvec_t* hop_;
    fvec_t* result_;
    float lowestHz_;
    Biquad lowPass1_, lowPass2_;
    std::int64_t filterDelay_;
    int skipped_ = 0;
    std::size_t filled_ = 0;
    std::int64_t consumed_ = 0;
};

} // namespace

PitchTracker::~PitchTracker() = default;

PitchShape livePitchShape(int sampleRate) {
    return {fftFriendly(framesOfMs(sampleRate, 26.2)), framesOfMs(sampleRate, 2.0)};
}

PitchShape curvePitchShape(int sampleRate) {
    return {fftFriendly(framesOfMs(sampleRate, 34.9)), framesOfMs(sampleRate, 10.0) / 2 * 2, 2};
}

std::unique_ptr<PitchTracker> makePitchTracker(int sampleRate, PitchShape shape) {
    const int d = shape.decimation;
    if (sampleRate < 8000 || sampleRate > 192000 || d < 1 || d > 4 || shape.hopFrames < d ||
        shape.windowFrames < shape.hopFrames || shape.hopFrames % d != 0 || shape.windowFrames % d != 0 ||
        sampleRate % d != 0 || shape.windowFrames / d / 2 <= 2 * kLagsPastDip ||
        (d > 1 && sampleRate / d < 4 * kDecimationCutoffHz))
        return nullptr;
    // yinfast is YIN's difference function through an FFT: the same estimates for far less work.
    aubio_pitch_t* pitch =
        new_aubio_pitch("yinfast", static_cast<uint_t>(shape.windowFrames / d),
                        static_cast<uint_t>(shape.hopFrames / d), static_cast<uint_t>(sampleRate / d));
    fvec_t* hop = new_fvec(static_cast<uint_t>(shape.hopFrames / d));
    fvec_t* result = new_fvec(1);
    if (!pitch || !hop || !result) {
        if (pitch)
            del_aubio_pitch(pitch);
        if (hop)
            del_fvec(hop);
        if (result)
            del_fvec(result);
        return nullptr;
    }
    aubio_pitch_set_unit(pitch, "Hz");
    aubio_pitch_set_tolerance(pitch, kTolerance);
    aubio_pitch_set_silence(pitch, kSilenceDb);
    return std::make_unique<AubioPitchTracker>(sampleRate, shape, pitch, hop, result);
}

std::unique_ptr<PitchTracker> makeLivePitchTracker(int sampleRate) {
    return makePitchTracker(sampleRate, livePitchShape(sampleRate));
}

std::vector<PitchPoint> pitchCurve(const float* mono, std::size_t frames, int sampleRate) {
    std::vector<PitchPoint> curve;
    const auto tracker = makePitchTracker(sampleRate, curvePitchShape(sampleRate));
    if (!tracker)
        return curve;
    curve.reserve(frames / static_cast<std::size_t>(tracker->hopFrames()) + 1);
    tracker->push(mono, frames, curve);
    return curve;
}

} // namespace cantiva::audio
