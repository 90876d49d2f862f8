// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/audio/practice_engine.hpp"
#include "tests/core/audio/signal_measures.hpp"
#include "tests/core/audio/wav_writer.hpp"

using namespace cantiva::audio;
using namespace cantiva::audio_test;

namespace {

constexpr int kRate = 44100;

std::size_t frameCount(const std::vector<float>& interleaved) {
    return interleaved.size() / 2;
}

} // namespace

TEST(PracticeEngine, ChangesTempoAndKeyEachWithoutTheOther) {
    const TempFolder folder;
    writeWav(folder.file("a440.wav"), kRate, 2, 10 * kRate, tone(440, kRate));
    const struct {
        int speed;
        int semitones;
    } cases[] = {{80, 0}, {100, 2}, {150, -4}, {50, 6}, {120, -6}};
    for (const auto& c : cases) {
        PracticeEngine engine;
        ASSERT_EQ(engine.open(folder.file("a440.wav")), std::nullopt);
        engine.setSpeedPercent(c.speed);
        engine.setSemitones(c.semitones);
        const std::vector<float> out = renderAll(engine, 25 * kRate);
        EXPECT_TRUE(engine.ended());
        const double seconds = static_cast<double>(frameCount(out)) / kRate;
        EXPECT_NEAR(seconds, 10.0 * 100 / c.speed, 0.005 * 10.0 * 100 / c.speed)
            << c.speed << " " << c.semitones;
        const double expected = 440 * std::exp2(c.semitones / 12.0);
        const double measured = toneFrequency(out, 2, frameCount(out) / 5, frameCount(out) * 4 / 5, kRate);
        EXPECT_NEAR(measured, expected, 0.002 * expected) << c.speed << " " << c.semitones;
        // The position follows the recording, not the output.
        EXPECT_NEAR(static_cast<double>(engine.positionMs()), 10000, 30) << c.speed << " " << c.semitones;
    }
}

TEST(PracticeEngine, ChangingSpeedAndKeyWhilePlayingIsSmooth) {
    // From the original speed (played unstretched) into a stretch and on through further changes:
    // no step between neighbouring samples larger than the tone's own, and the position keeps up.
    const TempFolder folder;
    writeWav(folder.file("a440.wav"), kRate, 2, 10 * kRate, tone(440, kRate));
    PracticeEngine engine;
    ASSERT_EQ(engine.open(folder.file("a440.wav")), std::nullopt);
    std::vector<float> out(2 * kRate * 5);
    float* at = out.data();
    const std::size_t part = kRate;
    engine.renderOffline(at, part);
    EXPECT_NEAR(static_cast<double>(engine.positionMs()), 1000, 2);
    for (const auto& [speed, semitones] : {std::pair{90, 0}, {90, 3}, {130, 3}, {100, 0}}) {
        at += 2 * part;
        engine.setSpeedPercent(speed);
        engine.setSemitones(semitones);
        ASSERT_EQ(engine.renderOffline(at, part), part);
    }
    // 1 s at 100 %, 2 s at 90 %, 1 s at 130 %, 1 s at 100 %.
    EXPECT_NEAR(static_cast<double>(engine.positionMs()), 1000 + 1800 + 1300 + 1000, 60);
    const float own = 0.5f * static_cast<float>(2 * std::numbers::pi * 440 * std::exp2(3 / 12.0) / kRate);
    // A click is many times that; a pitch change in flight may overshoot the tone a little.
    EXPECT_LE(largestStep(out, 2, 0, out.size() / 2), own * 1.2f);
}

TEST(PracticeEngine, SeeksLandOnTheRightSample) {
    // Clicks every 100 ms. At the original speed and key the stretcher is left out, so after the
    // few milliseconds of fade-in the output is the file sample for sample.
    const TempFolder folder;
    const auto click = [](std::int64_t frame, int channel) {
        return frame % 4410 == 0 ? 0.9 - 0.2 * channel : 0.0;
    };
    writeWav(folder.file("clicks.wav"), kRate, 2, 10 * kRate, click);
    PracticeEngine engine;
    ASSERT_EQ(engine.open(folder.file("clicks.wav")), std::nullopt);
    const struct {
        std::int64_t ms;
        std::size_t firstClick; // output frame of the first click after the seek
    } cases[] = {{1050, 2205}, {2575, 1103}, {7777, 1015}, {150, 2205}, {9950, 2205}};
    for (const auto& c : cases) {
        engine.seek(c.ms);
        EXPECT_EQ(engine.positionMs(), c.ms);
        std::vector<float> out(2 * 8820);
        const std::size_t n = engine.renderOffline(out.data(), 8820);
        std::size_t first = 0;
        while (first < n && out[2 * first] < 0.5f)
            ++first;
        EXPECT_EQ(first, c.firstClick) << c.ms;
        const std::int64_t from = c.ms * kRate / 1000;
        for (std::size_t i = 300; i < n; ++i)
            for (int ch = 0; ch < 2; ++ch)
                ASSERT_EQ(
                    out[2 * i + static_cast<std::size_t>(ch)],
                    static_cast<float>(std::lround(click(from + static_cast<std::int64_t>(i), ch) * 32767)) /
                        32768.0f)
                    << c.ms << " frame " << i;
        EXPECT_EQ(n, static_cast<std::size_t>(std::min<std::int64_t>(8820, 10 * kRate - from))) << c.ms;
        EXPECT_NEAR(static_cast<double>(engine.positionMs()),
                    std::min<double>(static_cast<double>(c.ms) + 200, 10000), 1)
            << c.ms;
    }
}

TEST(PracticeEngine, EndsWithSilenceUntilASeek) {
    const TempFolder folder;
    writeWav(folder.file("short.wav"), kRate, 2, kRate, tone(440, kRate));
    for (const int speed : {100, 75}) {
        PracticeEngine engine;
        ASSERT_EQ(engine.open(folder.file("short.wav")), std::nullopt);
        engine.setSpeedPercent(speed);
        std::vector<float> out(2 * 3 * kRate, 1.0f);
        const std::size_t n = engine.renderOffline(out.data(), 3 * kRate);
        EXPECT_NEAR(static_cast<double>(n), kRate * 100.0 / speed, 2) << speed;
        EXPECT_TRUE(engine.ended()) << speed;
        EXPECT_EQ(std::vector<float>(out.begin() + static_cast<std::ptrdiff_t>(2 * n), out.end()),
                  std::vector<float>(2 * (3 * kRate - n), 0.0f));
        EXPECT_EQ(engine.renderOffline(out.data(), 100), 0u);
        engine.seek(500);
        EXPECT_FALSE(engine.ended()) << speed;
        EXPECT_NEAR(static_cast<double>(engine.renderOffline(out.data(), 3 * kRate)), kRate * 50.0 / speed,
                    2);
        EXPECT_TRUE(engine.ended()) << speed;
    }
}
