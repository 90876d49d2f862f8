// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt Multimedia's player of raw samples, QAudioSink, through the test sound server: what it plays
// on the default output is heard at the null sink's monitor, at its pitch, whole, and soon.
#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <numbers>

#include "support/sound/monitor_recorder.hpp"
#include "support/sound/sound_format.hpp"
#include "support/sound/sound_server_test.hpp"
#include "support/sound/tone_device.hpp"
#include "tests/shared/sound_analysis.hpp"

using namespace cantiva::testing;
using namespace std::chrono_literals;

namespace {

// What one tone played through a QAudioSink left at the monitor.
struct Playback {
    std::vector<float> left, right; // the recording from the moment start() was called
    qsizetype bufferBytes = 0;      // the sink's buffer once started
    QAudio::Error error = QAudio::NoError;
    QString sinkInputLatency; // what the server says of the playing stream
};

// The stream's latencies as `pactl list sink-inputs` gives them while it plays.
QString sinkInputLatency() {
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
    pactl.waitForFinished(-1);
    QStringList lines;
    const QString text = QString::fromLocal8Bit(pactl.readAllStandardOutput());
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral("Latency")))
            lines << line.trimmed();
    return lines.join(QStringLiteral(", "));
}

// How the sink gets its samples: it pulls them from a device, or the test pushes them into the
// device that start() gives, as much as the sink has room for.
enum class Feed { Pull, Push };

// Plays `frames` of a 440 Hz tone on the default output while the monitor records, and records
// `after` more once the tone is due to have ended.
void play(MonitorRecorder& monitor, qint64 frames, std::chrono::milliseconds after, Playback& out,
          qsizetype bufferBytes = 0, Feed feed = Feed::Pull) {
    ToneDevice tone(440.0, frames);
    ASSERT_TRUE(tone.open(QIODevice::ReadOnly));
    QAudioSink sink(QMediaDevices::defaultAudioOutput(), soundFormat());
    if (bufferBytes > 0)
        sink.setBufferSize(bufferBytes);
    QTimer feeder;
    const qint64 startFrame = monitor.frames();
    if (feed == Feed::Pull) {
        sink.start(&tone);
        ASSERT_EQ(sink.state(), QAudio::ActiveState) << "error " << sink.error();
    } else {
        QIODevice* input = sink.start();
        ASSERT_NE(input, nullptr) << "error " << sink.error();
        const auto push = [&, input] {
            QByteArray chunk(sink.bytesFree() / kSoundFrameBytes * kSoundFrameBytes, Qt::Uninitialized);
            const qint64 read = tone.read(chunk.data(), chunk.size());
            if (read > 0)
                input->write(chunk.constData(), read);
        };
        push();
        QObject::connect(&feeder, &QTimer::timeout, push);
        feeder.start(5);
    }
    out.error = sink.error();
    out.bufferBytes = sink.bufferSize();
    ASSERT_TRUE(monitor.waitForFrames(startFrame + soundFrames(50))) << monitor.problem().toStdString();
    out.sinkInputLatency = sinkInputLatency();
    ASSERT_TRUE(monitor.waitForFrames(startFrame + frames + soundFrames(after.count())))
        << monitor.problem().toStdString();
    sink.stop();
    const std::vector<float> left = monitor.channel(0), right = monitor.channel(1);
    out.left.assign(left.begin() + startFrame, left.end());
    out.right.assign(right.begin() + startFrame, right.end());
}

class AudioSinkPlayback : public SoundServerTest {
protected:
    void SetUp() override {
        SoundServerTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(monitor.start()) << monitor.problem().toStdString();
    }
    MonitorRecorder monitor;
};

} // namespace

TEST_F(AudioSinkPlayback, TheDefaultOutputIsTheTestServersNullSink) {
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    ASSERT_FALSE(output.isNull());
    EXPECT_EQ(output.id(), QByteArrayLiteral("cantiva_test"));
    EXPECT_TRUE(output.isFormatSupported(soundFormat()));
}

TEST_F(AudioSinkPlayback, ASecondOfToneIsHeardWholeAtItsPitchAndLevel) {
    Playback heard;
    ASSERT_NO_FATAL_FAILURE(play(monitor, kSoundRate, 1500ms, heard));
    EXPECT_EQ(heard.error, QAudio::NoError);
    for (const std::vector<float>* channel : {&heard.left, &heard.right}) {
        const std::optional<std::size_t> onset = firstSound(*channel), end = endOfSound(*channel);
        ASSERT_TRUE(onset && end) << "nothing was heard";
        // Heard within a second of start(), and every frame of it (the tone's first sample is 0, so
        // the sound begins at its second): none lost, no gap.
        EXPECT_LT(*onset, static_cast<std::size_t>(kSoundRate));
        EXPECT_EQ(*end - *onset + 1, static_cast<std::size_t>(kSoundRate));
        const std::span<const float> sound = std::span<const float>(*channel).subspan(*onset, *end - *onset);
        EXPECT_NEAR(dominantFrequency(sound, kSoundRate), 440.0, 440.0 * 0.005);
        // At the level it was played (0.5 peak): nothing scaled, nothing converted on the way.
        EXPECT_NEAR(rms(sound), 0.5 / std::numbers::sqrt2, 0.01);
    }
    EXPECT_TRUE(heard.left == heard.right) << "the channels differ";
}

// Five short tones for each of two small buffers: each is heard, soon. Printed: the buffer the
// sink got, the delay from start() to the first sound at the monitor (counted in monitor frames
// from the last one received before start(), so it moves in the null sink's 10 ms blocks), and the
// runs that came with gaps, which a busy machine brings to buffers this small (measured, not
// judged). Qt 6.4's sink, pulling, writes 20 ms at a time and only while a whole 20 ms fits in the
// buffer: asked for 40 to 50 ms, it stops one write short of what the server waits for before it
// plays, and stays silent in the active state; asked for 30 ms, it runs dry between its writes.
TEST_F(AudioSinkPlayback, TonesStartedOnSmallBuffersAreHeardSoon) {
    struct Case {
        qint64 bufferMs;
        Feed feed;
        const char* name;
    };
    for (const Case c : {Case{60, Feed::Pull, "pulled, 60 ms"}, Case{40, Feed::Push, "pushed, 40 ms"}}) {
        SCOPED_TRACE(c.name);
        const qsizetype requested = soundFrames(c.bufferMs) * kSoundFrameBytes;
        std::vector<double> delaysMs;
        int withGaps = 0;
        Playback heard;
        for (int run = 0; run < 5; ++run) {
            heard = {};
            ASSERT_NO_FATAL_FAILURE(play(monitor, soundFrames(200), 300ms, heard, requested, c.feed));
            EXPECT_EQ(heard.error, QAudio::NoError);
            const std::optional<std::size_t> onset = firstSound(heard.left), end = endOfSound(heard.left);
            ASSERT_TRUE(onset && end) << "run " << run << ": nothing was heard";
            EXPECT_LT(*onset, static_cast<std::size_t>(soundFrames(500))) << "run " << run;
            if (*end - *onset + 1 != static_cast<std::size_t>(soundFrames(200)))
                ++withGaps;
            delaysMs.push_back(1000.0 * static_cast<double>(*onset) / kSoundRate);
        }
        std::sort(delaysMs.begin(), delaysMs.end());
        std::cout << c.name << ": asked for " << requested << " bytes, has " << heard.bufferBytes
                  << " bytes ("
                  << 1000.0 * static_cast<double>(heard.bufferBytes) / kSoundFrameBytes / kSoundRate
                  << " ms); server: " << heard.sinkInputLatency.toStdString()
                  << "; start() to sound at the monitor: median " << delaysMs[2] << " ms ("
                  << delaysMs.front() << " to " << delaysMs.back() << " ms)\n";
    }
}
