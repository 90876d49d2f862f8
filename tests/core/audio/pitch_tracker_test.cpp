// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>

#include "core/audio/pitch_tracker.hpp"

using namespace cantiva::audio;

namespace {

using Signal = std::function<double(double seconds)>;

std::vector<float> render(const Signal& signal, int rate, double seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(signal(static_cast<double>(i) / rate));
    return samples;
}

Signal sine(double hz) {
    return [hz](double t) { return 0.5 * std::sin(2 * std::numbers::pi * hz * t); };
}

// Pushed as a recorder hands it over: 10 ms blocks.
std::vector<PitchPoint> track(PitchTracker& tracker, const std::vector<float>& samples, int rate) {
    std::vector<PitchPoint> points;
    const std::size_t block = static_cast<std::size_t>(rate / 100);
    for (std::size_t at = 0; at < samples.size(); at += block)
        tracker.push(samples.data() + at, std::min(block, samples.size() - at), points);
    return points;
}

double cents(double hz, double reference) {
    return 1200 * std::log2(hz / reference);
}

// Cents from `reference` of the voiced points past the first second's quarter (the window's fill).
std::vector<double> voicedCents(const std::vector<PitchPoint>& points, double reference, int rate) {
    std::vector<double> out;
    for (const PitchPoint& p : points)
        if (p.frame > rate / 4 && p.hz > 0)
            out.push_back(cents(p.hz, reference));
    return out;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? NAN : values[values.size() / 2];
}

struct Tracking {
    const char* name;
    int rate;
    bool live;
};

void PrintTo(const Tracking& tracking, std::ostream* os) {
    *os << tracking.name;
}

class PitchTracking : public testing::TestWithParam<Tracking> {
protected:
    std::unique_ptr<PitchTracker> make() const {
        const Tracking& t = GetParam();
        return t.live ? makeLivePitchTracker(t.rate) : makePitchTracker(t.rate, curvePitchShape(t.rate));
    }
    int rate() const { return GetParam().rate; }
};

TEST_P(PitchTracking, SteadyTonesAreFoundWithinFiveCents) {
    struct Case {
        const char* what;
        double hz;
        Signal signal;
    };
    const Case cases[] = {
        {"sine", 80, sine(80)},
        {"sine", 110, sine(110)},
        {"sine", 220, sine(220)},
        {"sine", 440, sine(440)},
        {"sine", 660, sine(660)},
        {"sine", 1000, sine(1000)},
        // Rich in harmonics, none of which may be taken for the fundamental.
        {"sawtooth", 150, [](double t) { return 0.4 * (2 * std::fmod(150 * t, 1.0) - 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " " << c.hz << " Hz");
        const auto tracker = make();
        ASSERT_TRUE(tracker);
        const auto points = track(*tracker, render(c.signal, rate(), 1.5), rate());
        const auto voiced = voicedCents(points, c.hz, rate());
        EXPECT_GT(voiced.size(), points.size() * 3 / 4);
        EXPECT_NEAR(median(voiced), 0, 5);
    }
}

TEST_P(PitchTracking, VibratoSwingsAHundredCentsAroundItsCentre) {
    // ±50 cents at 5.5 Hz around 330 Hz, the phase integrated so the frequency is exact.
    const double depth = 0.5 / 12, rateHz = 5.5;
    std::vector<float> samples(static_cast<std::size_t>(3.0 * rate()));
    double phase = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate();
        const double hz = 330 * std::exp2(depth * std::sin(2 * std::numbers::pi * rateHz * t));
        samples[i] = static_cast<float>(0.5 * std::sin(phase));
        phase += 2 * std::numbers::pi * hz / rate();
    }
    const auto tracker = make();
    const auto voiced = voicedCents(track(*tracker, samples, rate()), 330, rate());
    ASSERT_GT(voiced.size(), 50u);
    const auto [low, high] = std::minmax_element(voiced.begin(), voiced.end());
    EXPECT_NEAR(*high - *low, 100, 20);
    EXPECT_NEAR(median(voiced), 0, 10);
}

TEST_P(PitchTracking, SilenceAndNoiseHaveNoPitch) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> uniform(-0.5, 0.5);
    const Signal silence = [](double) { return 0.0; };
    const Signal noise = [&](double) { return uniform(random); };
    const Signal hiss = [&](double) { return 0.001 * uniform(random); }; // under the silence gate
    for (const auto& [what, signal] : {std::pair{"silence", silence}, {"noise", noise}, {"hiss", hiss}}) {
        SCOPED_TRACE(what);
        const auto tracker = make();
        const auto points = track(*tracker, render(signal, rate(), 2.0), rate());
        ASSERT_FALSE(points.empty());
        const auto pitched =
            std::count_if(points.begin(), points.end(), [](const PitchPoint& p) { return p.hz > 0; });
        EXPECT_LE(static_cast<double>(pitched), 0.05 * static_cast<double>(points.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Trackers, PitchTracking,
                         testing::Values(Tracking{"Live44100", 44100, true},
                                         Tracking{"Live48000", 48000, true},
                                         Tracking{"Curve44100", 44100, false}),
                         [](const testing::TestParamInfo<Tracking>& param) {
                             return std::string(param.param.name);
                         });

// Seen from the recorder: how soon a new note shows, counted in samples from its onset to the end
// of the window of the first report within 30 cents of it. Window and hop must leave a 60 Hz frame
// within 45 ms of the voice.
TEST(LivePitchTracker, ReportsANewNoteWithinTheLatencyBudget) {
    const int rate = 44100;
    const double budgetMs = 45 - 1000.0 / 60;
    struct Case {
        const char* from;
        Signal before;
        double hz;
    };
    const Case cases[] = {{"silence", [](double) { return 0.0; }, 392},
                          {"E3", sine(164.81), 246.94},
                          {"A4", sine(440), 329.63},
                          {"G2", sine(98), 130.81}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " to " << c.hz);
        const auto tracker = makeLivePitchTracker(rate);
        const PitchShape shape{tracker->windowFrames(), tracker->hopFrames()};
        EXPECT_LE(1000.0 * (shape.windowFrames + shape.hopFrames) / rate, budgetMs);
        const std::size_t onset = rate / 2 + 123; // not on a hop's edge
        auto samples = render(c.before, rate, static_cast<double>(onset) / rate);
        const auto after = render(sine(c.hz), rate, 0.2);
        samples.insert(samples.end(), after.begin(), after.end());
        const auto points = track(*tracker, samples, rate);
        const auto first = std::find_if(points.begin(), points.end(), [&](const PitchPoint& p) {
            return p.frame + shape.windowFrames / 2 > static_cast<std::int64_t>(onset) && p.hz > 0 &&
                   std::abs(cents(p.hz, c.hz)) < 30;
        });
        ASSERT_NE(first, points.end());
        const double latencyMs =
            1000.0 *
            static_cast<double>(first->frame + shape.windowFrames / 2 - static_cast<std::int64_t>(onset)) /
            rate;
        EXPECT_LE(latencyMs, budgetMs);
    }
}

// Below the short window's longest period the tracker must fall silent rather than name a wrong note.
TEST(LivePitchTracker, NotesBelowItsWindowGetNoPitchRatherThanAWrongOne) {
    for (const int rate : {44100, 48000})
        for (const double hz : {65.41, 69.3, 73.42, 77.78}) {
            SCOPED_TRACE(testing::Message() << hz << " Hz at " << rate);
            const auto tracker = makeLivePitchTracker(rate);
            for (const PitchPoint& p : track(*tracker, render(sine(hz), rate, 1.0), rate)) {
                if (p.hz > 0) {
                    ASSERT_LT(std::abs(cents(p.hz, hz)), 30) << p.hz;
                }
            }
        }
}

TEST(LivePitchTracker, BlockSizesAndResetDoNotChangeTheReports) {
    const int rate = 44100;
    const auto samples = render(
        [](double t) { return 0.4 * std::sin(2 * std::numbers::pi * 220 * t) * (t > 0.3); }, rate, 1.0);
    const auto whole = makeLivePitchTracker(rate);
    std::vector<PitchPoint> once;
    whole->push(samples.data(), samples.size(), once);
    ASSERT_EQ(once.size(), samples.size() / static_cast<std::size_t>(whole->hopFrames()));
    EXPECT_EQ(once.front().frame, whole->hopFrames() - whole->windowFrames() / 2);

    // Odd blocks, one frame at a time among them, after a reset that follows other sound.
    const auto pieces = makeLivePitchTracker(rate);
    std::vector<PitchPoint> scrap;
    const auto other = render(sine(500), rate, 0.3);
    pieces->push(other.data(), other.size(), scrap);
    pieces->reset();
    std::vector<PitchPoint> split;
    const std::size_t sizes[] = {1, 441, 7, 1024, 63, 1};
    for (std::size_t at = 0, i = 0; at < samples.size(); ++i) {
        const std::size_t n = std::min(sizes[i % std::size(sizes)], samples.size() - at);
        pieces->push(samples.data() + at, n, split);
        at += n;
    }
    ASSERT_EQ(split.size(), once.size());
    for (std::size_t i = 0; i < once.size(); ++i) {
        EXPECT_EQ(split[i].frame, once[i].frame);
        EXPECT_FLOAT_EQ(split[i].hz, once[i].hz);
    }
}

TEST(PitchCurve, CoversATakeAtTenMillisecondsDownToC2) {
    const int rate = 48000;
    const auto samples = render(sine(65.41), rate, 2.0);
    const auto curve = pitchCurve(samples.data(), samples.size(), rate);
    ASSERT_EQ(curve.size(), samples.size() / 480);
    EXPECT_EQ(curve[1].frame - curve[0].frame, 480);
    EXPECT_NEAR(median(voicedCents(curve, 65.41, rate)), 0, 5);
    EXPECT_TRUE(pitchCurve(samples.data(), samples.size(), 0).empty());
    // At 44.1 kHz the hop is 440 frames, an even number for the halved rate.
    EXPECT_EQ(curvePitchShape(44100).hopFrames, 440);
}

} // namespace
