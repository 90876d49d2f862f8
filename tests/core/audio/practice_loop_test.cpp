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

// The silent runs (all channels below -80 dB) longer than 5 ms that end before the sound does:
// where each starts and how long it is, in frames.
std::vector<std::pair<std::size_t, std::size_t>> silences(const std::vector<float>& out) {
    std::vector<std::pair<std::size_t, std::size_t>> found;
    std::size_t run = 0;
    const std::size_t frames = out.size() / 2;
    for (std::size_t i = 0; i <= frames; ++i) {
        if (i < frames && std::abs(out[2 * i]) < 1e-4f && std::abs(out[2 * i + 1]) < 1e-4f) {
            ++run;
            continue;
        }
        if (run > kRate / 200 && i < frames)
            found.emplace_back(i - run, run);
        run = 0;
    }
    return found;
}

} // namespace

TEST(PracticeLoop, JumpsBackWithoutAClickAfterTheCountIn) {
    // The loop's end falls mid-cycle of the tone, so a bare jump back would step by up to twice
    // its amplitude.
    const TempFolder folder;
    writeWav(folder.file("a440.wav"), kRate, 2, 6 * kRate, tone(440, kRate));
    const struct {
        int speed;
        int semitones;
        int countInMs;
    } cases[] = {{100, 0, 0}, {100, 0, 300}, {80, 2, 0}, {80, 2, 300}, {130, -3, 1000}};
    for (const auto& c : cases) {
        PracticeEngine engine;
        ASSERT_EQ(engine.open(folder.file("a440.wav")), std::nullopt);
        engine.setSpeedPercent(c.speed);
        engine.setSemitones(c.semitones);
        engine.setCountInMs(c.countInMs);
        ASSERT_TRUE(engine.setLoop(LoopSpan{1000, 2013}));
        engine.seek(700);

        // Ten seconds of output in pieces of 10 ms, noting the position after each.
        const std::size_t piece = kRate / 100;
        std::vector<float> out(2 * 10 * kRate);
        std::vector<std::int64_t> positions;
        for (std::size_t at = 0; at < out.size() / 2; at += piece) {
            ASSERT_EQ(engine.renderOffline(out.data() + 2 * at, piece), piece) << c.speed;
            positions.push_back(engine.positionMs());
        }
        const std::string what = std::to_string(c.speed) + "% " + std::to_string(c.semitones) +
                                 " st, count-in " + std::to_string(c.countInMs);

        const float own =
            0.5f * static_cast<float>(2 * std::numbers::pi * 440 * std::exp2(c.semitones / 12.0) / kRate);
        EXPECT_LE(largestStep(out, 2, 0, out.size() / 2), own * 1.2f) << what;

        // The first pass plays 1.313 s of the recording; each repeat 1.013 s and the count-in.
        const double firstPass = 1313.0 * 100 / c.speed;
        const double repeat = 1013.0 * 100 / c.speed + c.countInMs;
        const auto gaps = silences(out);
        if (c.countInMs > 0) {
            ASSERT_FALSE(gaps.empty()) << what;
            EXPECT_NEAR(static_cast<double>(gaps[0].first) * 1000 / kRate, firstPass, 8) << what;
            for (const auto& [at, length] : gaps)
                EXPECT_NEAR(static_cast<double>(length) * 1000 / kRate, c.countInMs, 8)
                    << what << " at " << at;
            EXPECT_EQ(gaps.size(), static_cast<std::size_t>((10000 - firstPass - c.countInMs) / repeat) + 1)
                << what;
        } else {
            EXPECT_TRUE(gaps.empty()) << what;
        }
        int wraps = 0;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            EXPECT_GE(positions[i], i < 40 ? 700 : 1000) << what << " at " << i;
            EXPECT_LE(positions[i], 2013) << what << " at " << i;
            if (i > 0 && positions[i] < positions[i - 1]) {
                ++wraps;
                EXPECT_LE(positions[i], 1015) << what << " at " << i;
            }
        }
        EXPECT_EQ(wraps, static_cast<int>((10000 - firstPass) / repeat) + 1) << what;
    }
}
