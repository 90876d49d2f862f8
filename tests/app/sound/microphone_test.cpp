// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The test server's microphones through Qt Multimedia's recorder of raw samples, QAudioSource: Qt
// lists them (and none once they are taken away); the singer records what a PipeSinger sings, at
// its pitch and when it was sung; the loopback hears the speakers, a click played coming back after
// the same round trip each time.
#include <QAudioDevice>
#include <QAudioSink>
#include <QAudioSource>
#include <QMediaDevices>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <iostream>
#include <numbers>
#include <optional>
#include <span>
#include <vector>

#include "support/eventually.hpp"
#include "support/sound/pipe_singer.hpp"
#include "support/sound/sound_format.hpp"
#include "support/sound/sound_server_test.hpp"
#include "support/sound/sound_sources.hpp"
#include "support/sound/tone_device.hpp"
#include "tests/shared/sound_analysis.hpp"

using namespace cantiva::testing;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// What the app records: mono float at the tests' rate.
QAudioFormat monoFormat() {
    QAudioFormat format = soundFormat();
    format.setChannelCount(1);
    return format;
}

QAudioDevice input(const QString& id) {
    for (const QAudioDevice& device : QMediaDevices::audioInputs())
        if (device.id() == id.toUtf8())
            return device;
    return {};
}

double cents(double hz, double reference) {
    return 1200.0 * std::log2(hz / reference);
}

double milliseconds(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

// A QAudioSource on one input, read as blocks come (as the app reads its microphone), the samples
// kept with the steady time of the first: the earliest of "arrival less the frames so far".
class InputRecorder {
public:
    explicit InputRecorder(const QAudioDevice& device) : source_(device, monoFormat()) {
        // As the app asks for: the pitch on screen may lag the voice by 45 ms in all.
        source_.setBufferSize(soundFrames(20) * qsizetype(sizeof(float)));
    }
    ~InputRecorder() {
        // Read no more: the stream that the device reads from goes with stop().
        QObject::disconnect(reading_);
        io_ = nullptr;
        source_.stop();
    }

    bool start() {
        io_ = source_.start();
        if (!io_)
            return false;
        reading_ = QObject::connect(io_, &QIODevice::readyRead, [this] { take(); });
        return source_.error() == QAudio::NoError;
    }

    ::testing::AssertionResult recordFor(std::chrono::milliseconds span) {
        const qint64 total = frames() + soundFrames(span.count());
        return eventually(
            [&] {
                take();
                return frames() >= total;
            },
            "the source recorded the span", static_cast<int>(span.count()) + kEventuallyMs);
    }

    qint64 frames() const { return static_cast<qint64>(samples_.size()); }
    const std::vector<float>& samples() const { return samples_; }
    // When the block holding `frame` came to the recorder.
    std::optional<Clock::time_point> arrivalOf(qint64 frame) const {
        for (const auto& [end, at] : arrivals_)
            if (end > frame)
                return at;
        return std::nullopt;
    }
    Clock::time_point timeOfFrame(qint64 frame) const {
        return firstFrameAt_ + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(static_cast<double>(frame) / kSoundRate));
    }
    QAudio::Error error() const { return source_.error(); }

private:
    void take() {
        if (!io_)
            return;
        const QByteArray bytes = io_->readAll();
        const std::size_t count = static_cast<std::size_t>(bytes.size()) / sizeof(float);
        if (count == 0)
            return;
        const std::size_t old = samples_.size();
        samples_.resize(old + count);
        std::memcpy(samples_.data() + old, bytes.constData(), count * sizeof(float));
        const Clock::time_point now = Clock::now();
        arrivals_.emplace_back(frames(), now);
        firstFrameAt_ =
            std::min(firstFrameAt_,
                     now - std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(static_cast<double>(frames()) / kSoundRate)));
    }

    QAudioSource source_;
    QIODevice* io_ = nullptr;
    QMetaObject::Connection reading_;
    std::vector<float> samples_;
    std::vector<std::pair<qint64, Clock::time_point>> arrivals_; // the frames so far, when they came
    Clock::time_point firstFrameAt_ = Clock::time_point::max();
};

class Microphones : public SoundServerTest {};

} // namespace

TEST_F(Microphones, QtListsTheSingerAsTheDefaultAndTheLoopbackButNoMonitor) {
    QStringList ids;
    for (const QAudioDevice& device : QMediaDevices::audioInputs())
        ids << QString::fromUtf8(device.id());
    ids.sort();
    EXPECT_EQ(ids, (QStringList{loopbackSource(), singerSource()}));
    EXPECT_EQ(QMediaDevices::defaultAudioInput().id(), singerSource().toUtf8());
    for (const QString& id : {singerSource(), loopbackSource()})
        EXPECT_TRUE(input(id).isFormatSupported(monoFormat())) << id.toStdString();
}

TEST_F(Microphones, TheDefaultCanBeChangedAndWithNoneLeftQtListsNoInputUntilTheyComeBack) {
    ASSERT_TRUE(setDefaultSource(loopbackSource()));
    EXPECT_EQ(QMediaDevices::defaultAudioInput().id(), loopbackSource().toUtf8());
    // A singer whose source goes waits for it to come back, and sings on then.
    PipeSinger singer;
    ASSERT_TRUE(singer.flowing()) << singer.problem().toStdString();
    {
        MicrophonesRemoved gone;
        ASSERT_TRUE(gone.remove());
        EXPECT_TRUE(QMediaDevices::audioInputs().isEmpty());
        EXPECT_TRUE(QMediaDevices::defaultAudioInput().isNull());
        EXPECT_EVENTUALLY(!singer.flowing());
    }
    EXPECT_EQ(QMediaDevices::audioInputs().size(), 2);
    EXPECT_EQ(QMediaDevices::defaultAudioInput().id(), singerSource().toUtf8());
    EXPECT_EVENTUALLY(singer.flowing());
    InputRecorder recorder(QMediaDevices::defaultAudioInput());
    ASSERT_TRUE(recorder.start()) << "error " << recorder.error();
    singer.sing(440.0, 200ms);
    ASSERT_TRUE(recorder.recordFor(400ms));
    EXPECT_TRUE(firstSound(recorder.samples()));
}

// What a test that ended half-way may leave (here one source unloaded behind the helpers' back) is
// mended before the next test.
TEST_F(Microphones, ASourceLostByAnEarlierTestIsBackForTheNext) {
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"),
                {QStringLiteral("unload-module"), QStringLiteral("module-pipe-source")});
    ASSERT_TRUE(pactl.waitForFinished(-1));
    ASSERT_EQ(pactl.exitCode(), 0) << pactl.readAllStandardError().toStdString();
    ASSERT_EVENTUALLY(QMediaDevices::audioInputs().size() == 1);
    ASSERT_TRUE(restoreSources()); // as SoundServerTest::SetUp does
    EXPECT_EQ(QMediaDevices::audioInputs().size(), 2);
    EXPECT_EQ(QMediaDevices::defaultAudioInput().id(), singerSource().toUtf8());
}

TEST_F(Microphones, TheSingerIsHeardAtItsPitchSoonAfterItSings) {
    PipeSinger singer;
    ASSERT_TRUE(singer.flowing()) << singer.problem().toStdString();
    InputRecorder recorder(input(singerSource()));
    ASSERT_TRUE(recorder.start()) << "error " << recorder.error();
    ASSERT_TRUE(recorder.recordFor(200ms)); // the stream runs: silence flows before any note
    const qint64 from = recorder.frames();
    const int note = singer.sing(440.0, 1000ms);
    ASSERT_TRUE(recorder.recordFor(1300ms));
    EXPECT_TRUE(singer.sung());
    EXPECT_EQ(recorder.error(), QAudio::NoError);

    const std::span<const float> heard = std::span<const float>(recorder.samples()).subspan(from);
    const std::optional<std::size_t> onset = firstSound(heard), end = endOfSound(heard);
    ASSERT_TRUE(onset && end) << "nothing was heard";
    // Whole: the sine's first sample is 0, so the sound begins at its second.
    EXPECT_EQ(*end - *onset + 1, static_cast<std::size_t>(kSoundRate));
    const std::span<const float> sound = heard.subspan(*onset, *end - *onset);
    EXPECT_NEAR(cents(dominantFrequency(sound, kSoundRate), 440.0), 0.0, 5.0);
    EXPECT_NEAR(rms(sound), 0.5 / std::numbers::sqrt2, 0.01);

    // The recorder's clock places the note where the singer put it into the FIFO: a little before, as
    // the singer writes each 1 ms once its last sample is due, and later still when the machine is
    // slow to wake it. It came to the recorder well within the 45 ms the pitch on screen may lag.
    const qint64 first = from + static_cast<qint64>(*onset) - 1;
    const Clock::time_point sung = *singer.startedAt(note);
    const double placedMs = milliseconds(recorder.timeOfFrame(first) - sung);
    const double cameMs = milliseconds(*recorder.arrivalOf(first) - sung);
    std::cout << "the note's first sample, placed by the recorder " << placedMs
              << " ms from when it was sung, came " << cameMs << " ms after\n";
    EXPECT_NEAR(placedMs, 0.0, 5.0);
    EXPECT_LT(cameMs, 45.0);
}

TEST_F(Microphones, ASequenceOfNotesIsHeardNoteByNoteAtTheTimesTheyWereSung) {
    PipeSinger singer;
    ASSERT_TRUE(singer.flowing()) << singer.problem().toStdString();
    InputRecorder recorder(input(singerSource()));
    ASSERT_TRUE(recorder.start()) << "error " << recorder.error();
    ASSERT_TRUE(recorder.recordFor(200ms));
    const int first = singer.sing({{392.0, 400ms}, {0.0, 200ms}, {523.25, 400ms}, {659.26, 400ms}});
    ASSERT_TRUE(recorder.recordFor(1600ms));
    EXPECT_TRUE(singer.sung());

    // Each note where the singer says it began, by the recorder's clock, and at its pitch.
    const Clock::time_point began = *singer.startedAt(first);
    struct Expected {
        int number;
        double hz;
        std::chrono::milliseconds at;
    };
    for (const Expected e :
         {Expected{0, 392.0, 0ms}, Expected{2, 523.25, 600ms}, Expected{3, 659.26, 1000ms}}) {
        SCOPED_TRACE(e.hz);
        const std::optional<Clock::time_point> started = singer.startedAt(first + e.number);
        ASSERT_TRUE(started);
        // The singer's thread may wake late on a loaded machine; it catches up, and the
        // recording below shows the notes in place.
        EXPECT_NEAR(milliseconds(*started - began), static_cast<double>(e.at.count()), 30.0);
    }
    const std::vector<float>& all = recorder.samples();
    const std::optional<std::size_t> onset = firstSound(all);
    ASSERT_TRUE(onset);
    // Within each note, clear of its ends by 25 ms.
    const auto part = [&](std::chrono::milliseconds at, std::chrono::milliseconds length) {
        return std::span<const float>(all).subspan(
            *onset + static_cast<std::size_t>(soundFrames(at.count() + 25)),
            static_cast<std::size_t>(soundFrames(length.count() - 50)));
    };
    EXPECT_NEAR(cents(dominantFrequency(part(0ms, 400ms), kSoundRate), 392.0), 0.0, 5.0);
    EXPECT_LT(rms(part(400ms, 200ms)), kSilence) << "the rest";
    EXPECT_NEAR(cents(dominantFrequency(part(600ms, 400ms), kSoundRate), 523.25), 0.0, 5.0);
    EXPECT_NEAR(cents(dominantFrequency(part(1000ms, 400ms), kSoundRate), 659.26), 0.0, 5.0);
}

TEST_F(Microphones, TheLoopbackHearsAToneOnTheSpeakers) {
    InputRecorder recorder(input(loopbackSource()));
    ASSERT_TRUE(recorder.start()) << "error " << recorder.error();
    ASSERT_TRUE(recorder.recordFor(100ms));
    const qint64 from = recorder.frames();
    ToneDevice tone(440.0, kSoundRate);
    ASSERT_TRUE(tone.open(QIODevice::ReadOnly));
    QAudioSink sink(QMediaDevices::defaultAudioOutput(), soundFormat());
    sink.start(&tone);
    ASSERT_EQ(sink.state(), QAudio::ActiveState) << "error " << sink.error();
    ASSERT_TRUE(recorder.recordFor(1500ms));
    sink.stop();

    const std::span<const float> heard = std::span<const float>(recorder.samples()).subspan(from);
    const std::optional<std::size_t> onset = firstSound(heard), end = endOfSound(heard);
    ASSERT_TRUE(onset && end) << "nothing was heard";
    EXPECT_EQ(*end - *onset + 1, static_cast<std::size_t>(kSoundRate));
    const std::span<const float> sound = heard.subspan(*onset, *end - *onset);
    EXPECT_NEAR(cents(dominantFrequency(sound, kSoundRate), 440.0), 0.0, 5.0);
    EXPECT_NEAR(rms(sound), 0.5 / std::numbers::sqrt2, 0.01);
}

// Ten clicks, played as one stream through a QAudioSink fed as the app feeds its track (40 ms of
// buffer topped up every 5 ms) and recorded back through the loopback: the time from the write that
// starts a click to its capture is what the app's calibration measures, and takes are placed by it,
// so it must hold still from click to click (printed: its median and spread).
TEST_F(Microphones, AClickPlayedComesBackAfterTheSameRoundTripEachTime) {
    constexpr int kClicks = 10;
    constexpr qint64 kFirst = soundFrames(300), kEvery = soundFrames(400), kClickFrames = soundFrames(8);
    constexpr qint64 kTotal = kFirst + kClicks * kEvery;
    const auto clickStart = [&](int k) { return kFirst + k * kEvery; };

    InputRecorder recorder(input(loopbackSource()));
    ASSERT_TRUE(recorder.start()) << "error " << recorder.error();
    ASSERT_TRUE(recorder.recordFor(100ms));
    const qint64 from = recorder.frames();

    QAudioSink sink(QMediaDevices::defaultAudioOutput(), soundFormat());
    sink.setBufferSize(soundFrames(40) * kSoundFrameBytes);
    QIODevice* speakers = sink.start();
    ASSERT_NE(speakers, nullptr) << "error " << sink.error();
    std::vector<Clock::time_point> written;
    qint64 next = 0;
    QByteArray chunk;
    const auto push = [&] {
        qint64 room = sink.bytesFree() / kSoundFrameBytes;
        while (room > 0 && next < kTotal) {
            const int k = static_cast<int>(written.size());
            qint64 count = std::min(room, kTotal - next);
            // A click begins a write of its own, so that its time is the write's.
            if (k < kClicks && next < clickStart(k))
                count = std::min(count, clickStart(k) - next);
            chunk.fill(0, count * kSoundFrameBytes);
            auto* frames = reinterpret_cast<float*>(chunk.data());
            for (qint64 i = 0; i < count; ++i) {
                const qint64 intoClick = (next + i - kFirst) % kEvery;
                if (next + i < kFirst || intoClick >= kClickFrames)
                    continue;
                const float value =
                    0.8f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 2000.0 *
                                                       static_cast<double>(intoClick) / kSoundRate));
                frames[i * kSoundChannels] = frames[i * kSoundChannels + 1] = value;
            }
            if (k < kClicks && next == clickStart(k))
                written.push_back(Clock::now());
            const qint64 accepted = speakers->write(chunk.constData(), chunk.size());
            ASSERT_EQ(accepted, chunk.size());
            next += count;
            room -= count;
        }
    };
    QTimer feeder;
    feeder.setTimerType(Qt::PreciseTimer);
    QObject::connect(&feeder, &QTimer::timeout, push);
    push();
    feeder.start(5);
    ASSERT_TRUE(eventually([&] { return next >= kTotal; }, "every click was written",
                           static_cast<int>(1000 * kTotal / kSoundRate) + kEventuallyMs));
    ASSERT_TRUE(recorder.recordFor(300ms));
    feeder.stop();
    sink.stop();

    // Onsets: the first loud sample, then deaf until the next click is due.
    std::vector<Clock::time_point> captured;
    const std::vector<float>& samples = recorder.samples();
    for (std::size_t i = static_cast<std::size_t>(from); i < samples.size(); ++i)
        if (std::abs(samples[i]) > 0.1f) {
            captured.push_back(recorder.timeOfFrame(static_cast<qint64>(i)));
            i += static_cast<std::size_t>(kEvery * 3 / 4);
        }
    ASSERT_EQ(captured.size(), static_cast<std::size_t>(kClicks));
    ASSERT_EQ(written.size(), static_cast<std::size_t>(kClicks));
    std::vector<double> trips;
    for (std::size_t k = 0; k < captured.size(); ++k)
        trips.push_back(milliseconds(captured[k] - written[k]));
    std::sort(trips.begin(), trips.end());
    const double median = (trips[kClicks / 2 - 1] + trips[kClicks / 2]) / 2;
    std::cout << "write to capture: median " << median << " ms, " << trips.front() << " to " << trips.back()
              << " ms (spread " << trips.back() - trips.front() << " ms)\n";
    EXPECT_GT(median, 0.0);
    // Takes are placed within 10 ms by one figure: every click is that close to the median.
    EXPECT_LE(trips.back() - median, 10.0);
    EXPECT_LE(median - trips.front(), 10.0);
}
