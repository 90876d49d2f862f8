// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The measures the sound tests judge recordings by, on signals made here, where the answer is known.
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

#include "tests/shared/sound_analysis.hpp"

using namespace cantiva::testing;

namespace {

constexpr double kRate = 44100.0;

std::vector<float> tone(double hz, std::size_t count, double phase = 0.0, float amplitude = 0.5f,
                        float offset = 0.0f) {
    std::vector<float> s(count);
    for (std::size_t i = 0; i < count; ++i)
        s[i] = offset +
               amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / kRate + phase));
    return s;
}

} // namespace

TEST(SoundAnalysis, DominantFrequencyFindsTonesBetweenBins) {
    struct Case {
        double hz;
        std::size_t count;
        double phase;
        float offset;
    };
    // Off-bin frequencies, short spans, a phase and a DC offset (which the mean removes).
    for (const Case c :
         {Case{440.0, 44100, 0.0, 0.0f}, Case{437.3, 44100, 1.0, 0.0f}, Case{110.0, 22050, 0.3, 0.2f},
          Case{1234.5, 4410, 2.0, 0.0f}, Case{3520.0, 8820, 0.0, -0.1f}}) {
        const std::vector<float> s = tone(c.hz, c.count, c.phase, 0.5f, c.offset);
        EXPECT_NEAR(dominantFrequency(s, kRate), c.hz, c.hz * 2e-4)
            << c.hz << " Hz over " << c.count << " samples";
    }
}

TEST(SoundAnalysis, DominantFrequencyIsTheStrongerOfTwoTonesUnderNoise) {
    std::vector<float> s = tone(440.0, 44100);
    const std::vector<float> weaker = tone(660.0, 44100, 0.0, 0.2f);
    unsigned noise = 1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        noise = noise * 1103515245u + 12345u;
        s[i] += weaker[i] + 0.05f * (static_cast<float>(noise >> 16 & 0x7fff) / 16384.0f - 1.0f);
    }
    EXPECT_NEAR(dominantFrequency(s, kRate), 440.0, 0.1);
}

TEST(SoundAnalysis, SoundIsFoundBetweenSilences) {
    std::vector<float> s(1000, 0.0f);
    const std::vector<float> t = tone(440.0, 500, std::numbers::pi / 2);
    std::copy(t.begin(), t.end(), s.begin() + 300);
    s[200] = kSilence / 2; // below the threshold: still silence
    EXPECT_EQ(firstSound(s), 300u);
    EXPECT_EQ(endOfSound(s), 800u);
    EXPECT_NEAR(rms(std::span<const float>(s).subspan(300, 500)), 0.5 / std::numbers::sqrt2, 0.005);

    const std::vector<float> silence(100, 0.0f);
    EXPECT_EQ(firstSound(silence), std::nullopt);
    EXPECT_EQ(endOfSound(silence), std::nullopt);
    EXPECT_EQ(rms({}), 0.0);
}
