// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/audio/practice_engine.hpp"
#include "tests/core/audio/signal_measures.hpp"
#include "tests/core/audio/wav_writer.hpp"

using namespace cantiva::audio;
using namespace cantiva::audio_test;

namespace {

constexpr int kRate = 44100;
constexpr std::size_t kCallback = 441; // what a device asks for every 10 ms

// Pulls as a device callback would until `frames` frames of sound have come (or the track ended),
// appending them to `sound`.
void pullSound(PracticeEngine& engine, std::size_t frames, std::vector<float>& sound) {
    std::vector<float> buffer(2 * kCallback);
    std::size_t got = 0;
    while (got < frames && !engine.ended()) {
        const std::size_t n = engine.pull(buffer.data(), std::min(kCallback, frames - got));
        sound.insert(sound.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(2 * n));
        got += n;
        if (n == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

TEST(PracticePull, TheCallbackGetsWhatTheWorkerMakesAndFollowsASeek) {
    const TempFolder folder;
    writeWav(folder.file("a440.wav"), kRate, 2, 5 * kRate, tone(440, kRate));
    for (const int speed : {100, 80}) {
        // The same sound rendered on this thread, for comparison.
        PracticeEngine reference;
        ASSERT_EQ(reference.open(folder.file("a440.wav")), std::nullopt);
        reference.setSpeedPercent(speed);
        const std::vector<float> offline = renderAll(reference, 10 * kRate);

        PracticeEngine engine;
        ASSERT_EQ(engine.open(folder.file("a440.wav")), std::nullopt);
        engine.setSpeedPercent(speed);
        std::vector<float> buffer(2 * kCallback, 1.0f);
        // Before the worker runs the callback gets silence.
        EXPECT_EQ(engine.pull(buffer.data(), kCallback), 0u);
        EXPECT_EQ(buffer, std::vector<float>(2 * kCallback, 0.0f));
        engine.start();
        EXPECT_TRUE(engine.running());

        std::vector<float> sound;
        pullSound(engine, 300 * kRate / 1000, sound);
        ASSERT_EQ(sound.size(), 2u * 300 * kRate / 1000);
        EXPECT_EQ(sound, std::vector<float>(offline.begin(),
                                            offline.begin() + static_cast<std::ptrdiff_t>(sound.size())))
            << speed;
        EXPECT_NEAR(static_cast<double>(engine.positionMs()), 300.0 * speed / 100, 2) << speed;

        // After a seek, the first sound handed out is from the new place.
        engine.seek(3000);
        EXPECT_EQ(engine.positionMs(), 3000);
        sound.clear();
        pullSound(engine, 1, sound);
        EXPECT_NEAR(static_cast<double>(engine.positionMs()), 3000, 1) << speed;

        // Then on to the end of the track: 2 s of the recording at the chosen speed.
        pullSound(engine, 10 * kRate, sound);
        EXPECT_TRUE(engine.ended()) << speed;
        EXPECT_NEAR(static_cast<double>(sound.size() / 2), 2.0 * kRate * 100 / speed, 2) << speed;
        EXPECT_EQ(engine.pull(buffer.data(), kCallback), 0u);

        engine.stop();
        EXPECT_FALSE(engine.running());
    }
}
