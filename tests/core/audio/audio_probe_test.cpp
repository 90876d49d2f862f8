// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <fstream>

#include "core/audio/audio_probe.hpp"
#include "core/audio/practice_engine.hpp"
#include "tests/core/audio/signal_measures.hpp"
#include "tests/core/audio/wav_writer.hpp"

using namespace cantiva::audio;
using namespace cantiva::audio_test;

TEST(AudioProbe, GivesTheDurationOfARecording) {
    const TempFolder folder;
    writeWav(folder.file("tone.wav"), 48000, 1, 72000, tone(440, 48000));
    const AudioProbe probe = probeAudio(folder.file("tone.wav"));
    EXPECT_TRUE(probe.ok) << probe.error;
    EXPECT_EQ(probe.durationMs, 1500);
    EXPECT_EQ(probe.error, "");
}

TEST(AudioProbe, RefusesWhatIsNotSound) {
    const TempFolder folder;
    std::ofstream(folder.file("lyrics.mp3"), std::ios::binary) << "[00:01.00]清晨的风吹过山岗\n";
    std::ofstream(folder.file("empty.wav"), std::ios::binary);
    // A picture: a container FFmpeg reads, with a stream that is not sound.
    std::ofstream(folder.file("cover.ppm"), std::ios::binary) << "P6\n2 2\n255\n" << std::string(12, '\x7f');
    // A WAV header with nothing after it.
    writeWav(folder.file("silent.wav"), 44100, 2, 0, tone(440, 44100));
    const struct {
        std::string name;
        std::string error; // empty: any cause
    } cases[] = {
        {"missing.wav", "No such file or directory"},
        {"lyrics.mp3", ""},
        {"empty.wav", ""},
        {"cover.ppm", "没有音频流"},
        {"silent.wav", ""},
    };
    for (const auto& c : cases) {
        const AudioProbe probe = probeAudio(folder.file(c.name));
        EXPECT_FALSE(probe.ok) << c.name;
        EXPECT_FALSE(probe.error.empty()) << c.name;
        if (!c.error.empty()) {
            EXPECT_EQ(probe.error, c.error) << c.name;
        }

        // The player refuses it the same way and then stays silent, whatever it is asked.
        PracticeEngine engine;
        EXPECT_EQ(engine.open(folder.file(c.name)), probe.error) << c.name;
        engine.seek(1000);
        engine.setSpeedPercent(80);
        std::vector<float> out(2048, 1.0f);
        EXPECT_EQ(engine.renderOffline(out.data(), 1024), 0u) << c.name;
        engine.start();
        EXPECT_FALSE(engine.running()) << c.name;
        EXPECT_EQ(engine.pull(out.data(), 1024), 0u) << c.name;
        EXPECT_EQ(out, std::vector<float>(2048, 0.0f)) << c.name;
    }
}
