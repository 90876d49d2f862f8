// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>

#include "core/audio/track_decoder.hpp"
#include "tests/core/audio/signal_measures.hpp"
#include "tests/core/audio/wav_writer.hpp"

using namespace cantiva::audio;
using namespace cantiva::audio_test;

namespace {

// A different 16-bit value on nearly every frame, and another on the second channel, so that a
// frame read back names the frame it came from.
double numbered(std::int64_t frame, int channel) {
    return static_cast<double>((frame * 7919 + channel * 104729) % 65521 - 32760) / 32767.0;
}

float asDecoded(double v) {
    return static_cast<float>(std::lround(v * 32767)) / 32768.0f;
}

} // namespace

TEST(TrackDecoder, SeeksLandOnTheExactFrame) {
    const TempFolder folder;
    const std::int64_t frames = 10 * 44100;
    writeWav(folder.file("numbered.wav"), 44100, 2, frames, numbered);
    TrackDecoder decoder;
    ASSERT_EQ(decoder.open(folder.file("numbered.wav"), OutputFormat{}), std::nullopt);
    EXPECT_EQ(decoder.durationFrames(), frames);
    std::vector<float> out(2 * 1000);
    for (const std::int64_t target : {std::int64_t{123457}, std::int64_t{1}, std::int64_t{4410}, frames - 10,
                                      std::int64_t{0}, std::int64_t{300000}}) {
        ASSERT_TRUE(decoder.seekToFrame(target)) << target;
        const std::size_t n = decoder.read(out.data(), 1000);
        EXPECT_EQ(n, static_cast<std::size_t>(std::min<std::int64_t>(1000, frames - target))) << target;
        EXPECT_EQ(decoder.positionFrame(), target + static_cast<std::int64_t>(n)) << target;
        for (std::size_t i = 0; i < n; ++i)
            for (int c = 0; c < 2; ++c)
                ASSERT_EQ(out[i * 2 + static_cast<std::size_t>(c)],
                          asDecoded(numbered(target + static_cast<std::int64_t>(i), c)))
                    << "target " << target << " frame " << i << " channel " << c;
    }
    // Read on to the end: exactly the file's frames, then nothing.
    ASSERT_TRUE(decoder.seekToFrame(frames - 2500));
    EXPECT_EQ(decoder.read(out.data(), 1000) + decoder.read(out.data(), 1000) +
                  decoder.read(out.data(), 1000),
              2500u);
    EXPECT_EQ(decoder.read(out.data(), 1000), 0u);
}

TEST(TrackDecoder, ConvertsAMonoFileOfAnotherRateToStereoAtTheOutputRate) {
    // Clicks every 100 ms in a mono 48 kHz file; read at 44.1 kHz stereo they come every 4410
    // frames on both channels, full height, also after a seek.
    const TempFolder folder;
    writeWav(folder.file("clicks.wav"), 48000, 1, 5 * 48000,
             [](std::int64_t frame, int) { return frame % 4800 == 0 ? 0.9 : 0.0; });
    TrackDecoder decoder;
    ASSERT_EQ(decoder.open(folder.file("clicks.wav"), OutputFormat{}), std::nullopt);
    EXPECT_EQ(decoder.durationMs(), 5000);
    std::vector<float> out(2 * 5 * 44100 + 2000);
    const std::size_t n = decoder.read(out.data(), out.size() / 2);
    EXPECT_NEAR(static_cast<double>(n), 5 * 44100, 2);
    std::vector<std::size_t> peaks;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        EXPECT_EQ(out[2 * i], out[2 * i + 1]);
        if (out[2 * i] > 0.3f && out[2 * i] >= out[2 * i - 2] && out[2 * i] > out[2 * i + 2])
            peaks.push_back(i);
    }
    ASSERT_EQ(peaks.size(), 49u); // the click at frame 0 has no left neighbour
    for (std::size_t k = 0; k < peaks.size(); ++k)
        EXPECT_NEAR(static_cast<double>(peaks[k]), 4410.0 * static_cast<double>(k + 1), 1) << k;

    ASSERT_TRUE(decoder.seekToFrame(2 * 44100 + 1000));
    const std::size_t m = decoder.read(out.data(), 8000);
    std::size_t peak = 0;
    for (std::size_t i = 1; i < m; ++i)
        if (out[2 * i] > out[2 * peak])
            peak = i;
    // The next click, at 2.1 s, is 4410 − 1000 frames on.
    EXPECT_NEAR(static_cast<double>(peak), 3410, 1);
}
