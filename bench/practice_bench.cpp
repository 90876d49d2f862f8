// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Practising with the track, timed through the app's own classes (PracticeController over an
// AppState, the real window for the board) on generated recordings:
// - BM_PlayToFirstSound: PracticeController::togglePlay() to the first block with sound that
//   PracticeOutput hands to the device (PracticeOutput::observeBlocks). Reference: a plain
//   QAudioSink opened and given a block of tone, the device's own floor.
// - BM_SeekWhilePlaying/<case>/<speed>/<semitones>: seekTo() while playing to the first block of
//   the new place handed to the device; case 0 from silence into a tone, case 1 from a quiet
//   440 Hz tone into a loud 660 Hz one (the new place told by its level). Reference:
//   BM_EngineSeekReference, the engine alone pulled every 5 ms as the device's feeder pulls it.
// - BM_CurrentLineVsHeard: a track of short clicks, the song's line times the clicks' times;
//   the wall-clock time currentLineChanged() says line i against the time click i is heard at the
//   null sink's monitor. The monitor's frames are put on the steady clock from the recorder's
//   start by the chunk of parecord (--latency-msec=10) that came soonest after its frames were
//   played; the rest of parecord's delay (at most its 10 ms) makes a click seem heard that much
//   later. Reference: handed_to_heard_ms, the time from the block holding a click being handed to
//   the device to its being heard.
// - BM_OpenBoard: in the app's window over the big fixture, a click in the song list (the list's
//   select()) from a 2,000-character song to one of 5,000 characters and 500 annotations, until
//   the frame that shows it is on screen, for that song with a 4-minute WAV recording and for its
//   copy without (same lyrics and annotations), in turn; with_ms, without_ms and their ratio.
// - BM_EngineOpen: making the engine and opening the 4-minute WAV with it, which a song's
//   becoming active does on the thread pool.
//
// Everything but BM_EngineOpen plays, so it needs the test sound server (a null sink whose
// monitor is recorded), and each benchmark is skipped with an error without one:
//   bash scripts/sound-server.sh start /tmp/cantiva-sound
//   export PULSE_SERVER=unix:/tmp/cantiva-sound/native
//   export PULSE_COOKIE=/tmp/cantiva-sound/home/.config/pulse/cookie
//   build/bench/bench_practice_bench
//   bash scripts/sound-server.sh stop /tmp/cantiva-sound
// BM_OpenBoard also needs python3 and ../shared/fixtures; run it on a display
// (QT_QPA_PLATFORM=xcb DISPLAY=:N) to include the render thread, offscreen otherwise.
#include <QAudioSink>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <numbers>
#include <optional>
#include <thread>
#include <vector>

#include "app/audio/practice_controller.hpp"
#include "app/audio/practice_output.hpp"
#include "app/state/song_list_controller.hpp"
#include "bench/app_window.hpp"
#include "bench/fixture_library.hpp"
#include "bench/qml_bench_main.hpp"
#include "core/audio/practice_engine.hpp"
#include "core/library/library_ops.hpp"
#include "core/songs/song_ops.hpp"
#include "support/sound/monitor_recorder.hpp"
#include "tests/core/audio/wav_writer.hpp"
#include "tests/shared/sound_analysis.hpp"

using namespace cantiva;
using namespace cantiva::bench;
using namespace std::chrono_literals;
using Clocked = std::chrono::steady_clock;
using cantiva::testing::kSilence;

namespace {

constexpr int kRate = PracticeOutput::kSampleRate;
// A click is loud; the quiet tone stays under the loud tone's mark.
constexpr float kClickLevel = 0.05f;
constexpr float kQuietTone = 0.25f;
constexpr float kLoudTone = 0.5f;
constexpr float kLoudMark = 0.375f;
// A wait that never ends would hang the run: past this, the benchmark stops with an error.
constexpr auto kGiveUp = 5s;

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clocked::now().time_since_epoch()).count();
}

double msBetween(std::int64_t fromNs, std::int64_t toNs) {
    return static_cast<double>(toNs - fromNs) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The test sound server this process was pointed at, else why not.
std::optional<std::string> noSoundServer() {
    const QString server = qEnvironmentVariable("PULSE_SERVER");
    if (!server.startsWith(QStringLiteral("unix:")) || !QFileInfo::exists(server.mid(5)))
        return "no test sound server (start scripts/sound-server.sh and set PULSE_SERVER, PULSE_COOKIE)";
    if (!PracticeOutput::deviceAvailable())
        return "the sound server offers no output device";
    return std::nullopt;
}

// Turns the event loop for `span`, as the window's thread would while waiting for the user.
void idle(std::chrono::milliseconds span) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < span.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
}

// Every block handed to the device: when, its loudest sample and its first click-loud frame,
// in a log made beforehand, so the audio thread only writes into it.
class HandedBlocks final : public PracticeOutput::BlockObserver {
public:
    struct Block {
        std::int64_t ns = 0;
        float peak = 0;
        qint64 frames = 0;
        qint64 firstLoud = -1; // the first frame over kClickLevel, -1 for none
    };

    HandedBlocks() : log_(1 << 18) { PracticeOutput::observeBlocks(this); }
    ~HandedBlocks() { PracticeOutput::observeBlocks(nullptr); }
    HandedBlocks(const HandedBlocks&) = delete;
    HandedBlocks& operator=(const HandedBlocks&) = delete;

    void handed(const float* samples, qint64 frames) noexcept override {
        const std::int64_t at = nowNs();
        const std::size_t i = count_.load(std::memory_order_relaxed);
        if (i >= log_.size())
            return;
        Block& b = log_[i];
        b = Block{at, 0.0f, frames, -1};
        for (qint64 f = 0; f < frames; ++f)
            for (int c = 0; c < PracticeOutput::kChannels; ++c) {
                const float s = std::abs(samples[f * PracticeOutput::kChannels + c]);
                b.peak = std::max(b.peak, s);
                if (b.firstLoud < 0 && s > kClickLevel)
                    b.firstLoud = f;
            }
        count_.store(i + 1, std::memory_order_release);
    }

    std::size_t count() const { return count_.load(std::memory_order_acquire); }
    const Block& at(std::size_t i) const { return log_[i]; }

    // The first block from index `from` on louder than `level`, waiting for it with the event
    // loop turning; nullopt when none comes.
    std::optional<Block> waitForLouder(std::size_t from, float level) const {
        const auto giveUp = Clocked::now() + kGiveUp;
        for (std::size_t i = from;;) {
            for (const std::size_t n = count(); i < n; ++i)
                if (log_[i].peak > level)
                    return log_[i];
            if (Clocked::now() > giveUp)
                return std::nullopt;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            std::this_thread::sleep_for(100us);
        }
    }

private:
    std::vector<Block> log_;
    std::atomic<std::size_t> count_{0};
};

// Generated recordings, made once beside each other for the run.
class Tracks {
public:
    // 0–4 s silence, 4–8 s a quiet 440 Hz tone, 8–12 s a loud 660 Hz tone.
    QString silenceThenTones() {
        const QString path = dir_.filePath(QStringLiteral("silence-then-tones.wav"));
        if (!QFileInfo::exists(path))
            audio_test::writeWav(path.toStdString(), kRate, 2, 12LL * kRate, [](std::int64_t frame, int) {
                const double t = static_cast<double>(frame) / kRate;
                if (t < 4)
                    return 0.0;
                const double hz = t < 8 ? 440 : 660;
                const double amplitude = t < 8 ? kQuietTone : kLoudTone;
                return amplitude * std::sin(2 * std::numbers::pi * hz * t);
            });
        return path;
    }

    // Clicks of 3 ms at 3 kHz at clickTimes(), silence between; a second past the last.
    QString clicks() {
        const QString path = dir_.filePath(QStringLiteral("clicks.wav"));
        if (!QFileInfo::exists(path)) {
            const auto times = clickTimes();
            audio_test::writeWav(path.toStdString(), kRate, 2, (times.back() + 1000) * kRate / 1000,
                                 [times](std::int64_t frame, int) {
                                     const double ms = static_cast<double>(frame) * 1000.0 / kRate;
                                     for (const std::int64_t at : times)
                                         if (ms >= static_cast<double>(at) &&
                                             ms < static_cast<double>(at) + 3)
                                             return 0.8 * std::sin(2 * std::numbers::pi * 3000 * ms / 1000.0);
                                     return 0.0;
                                 });
        }
        return path;
    }

    // Uneven, so that no tick of a timer falls on every click alike.
    static std::vector<std::int64_t> clickTimes() {
        std::vector<std::int64_t> times;
        for (std::int64_t i = 0; i < 16; ++i)
            times.push_back(600 + i * 700 + (i % 3) * 90 + (i % 5) * 13);
        return times;
    }

    // A song's length of sound (4 minutes), for opening it.
    QString song() {
        const QString path = dir_.filePath(QStringLiteral("song.wav"));
        if (!QFileInfo::exists(path))
            audio_test::writeWav(path.toStdString(), kRate, 2, 240LL * kRate,
                                 audio_test::tone(330, kRate, 0.3));
        return path;
    }

private:
    QTemporaryDir dir_;
};

Tracks& tracks() {
    static Tracks made;
    return made;
}

// An AppState over a fresh data folder whose active song has `lines` lines timed at `times`,
// and a PracticeController with `track` attached to it.
struct PracticeSession {
    QTemporaryDir home;
    SilentDialogs dialogs;
    AppState state;
    PracticeController practice;

    PracticeSession(const QString& track, const std::vector<std::int64_t>& times)
        : state(std::make_unique<LibraryStore>(
                    libraryFileIn(std::filesystem::path(home.path().toStdString()) / "com.orrelby.cantiva")),
                Clock::system(), &dialogs),
          practice(&state) {
        AppState::setInstance(&state);
        state.saveInitial();
        LibraryState next = state.library();
        Song& song = next.songs.edit(activeSongIndex(next));
        song.lyrics.clear();
        song.annotations.clear();
        song.lineTimes.clear();
        for (std::size_t i = 0; i < std::max<std::size_t>(times.size(), 1); ++i) {
            song.lyrics += (i ? "\n第" : "第") + std::to_string(i + 1) + "行";
            if (i < times.size())
                song.lineTimes.push_back(times[i]);
        }
        state.commit(std::move(next));
        practice.attachFile(track);
    }
    ~PracticeSession() { practice.pause(); }
    // Attached and open (the recording is opened on a worker thread): a press of play plays at once.
    bool ready() {
        QElapsedTimer waited;
        waited.start();
        while (!practice.ready() && practice.hasRecording() && !practice.recordingMissing() &&
               waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return practice.ready();
    }
};

void report(benchmark::State& st, const std::vector<double>& ms) {
    if (ms.empty())
        return;
    st.counters["median_ms"] = median(ms);
    st.counters["worst_ms"] = *std::max_element(ms.begin(), ms.end());
}

// --- 1. a key to the first changed sample handed to the device ---

void BM_PlayToFirstSound(benchmark::State& st) {
    if (const auto why = noSoundServer())
        return st.SkipWithError(why->c_str());
    HandedBlocks blocks;
    PracticeSession session(tracks().silenceThenTones(), {});
    if (!session.ready())
        return st.SkipWithError("the recording was not attached");
    PracticeController& practice = session.practice;
    std::vector<double> ms;
    for (auto _ : st) {
        practice.seekTo(4500); // paused, inside the quiet tone
        const std::size_t from = blocks.count();
        const std::int64_t pressed = nowNs();
        practice.togglePlay();
        const auto first = blocks.waitForLouder(from, kSilence);
        if (!first)
            return st.SkipWithError("no sound was handed to the device");
        ms.push_back(msBetween(pressed, first->ns));
        st.SetIterationTime(ms.back() / 1e3);
        idle(150ms);
        practice.pause();
        idle(50ms);
    }
    report(st, ms);
}
BENCHMARK(BM_PlayToFirstSound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// The floor: a plain sink opened on the default device and written a block of tone.
void BM_PlainSinkStartReference(benchmark::State& st) {
    if (const auto why = noSoundServer())
        return st.SkipWithError(why->c_str());
    std::vector<float> tone(2 * 2048);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.25f * static_cast<float>(
                              std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i / 2) / kRate));
    std::vector<double> ms;
    for (auto _ : st) {
        const std::int64_t pressed = nowNs();
        QAudioSink sink(QMediaDevices::defaultAudioOutput(), PracticeOutput::format());
        sink.setBufferSize(kRate * PracticeOutput::kBufferMs / 1000 * 8);
        QIODevice* io = sink.start();
        if (!io)
            return st.SkipWithError("the sink did not start");
        const qint64 bytes =
            std::min<qint64>(sink.bytesFree(), static_cast<qint64>(tone.size() * sizeof(float)));
        io->write(reinterpret_cast<const char*>(tone.data()), bytes / 8 * 8);
        ms.push_back(msBetween(pressed, nowNs()));
        st.SetIterationTime(ms.back() / 1e3);
        idle(150ms);
        sink.stop();
        idle(50ms);
    }
    report(st, ms);
}
BENCHMARK(BM_PlainSinkStartReference)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

struct SeekCase {
    std::int64_t fromMs, toMs;
    float before, after; // the level the old place stays under, the new place's mark
};
constexpr std::array<SeekCase, 2> kSeekCases{{
    {1000, 4500, kSilence, kSilence},   // silence into the quiet tone
    {4500, 8500, kLoudMark, kLoudMark}, // the quiet 440 Hz tone into the loud 660 Hz one
}};

void BM_SeekWhilePlaying(benchmark::State& st) {
    if (const auto why = noSoundServer())
        return st.SkipWithError(why->c_str());
    const SeekCase& c = kSeekCases[static_cast<std::size_t>(st.range(0))];
    HandedBlocks blocks;
    PracticeSession session(tracks().silenceThenTones(), {});
    if (!session.ready())
        return st.SkipWithError("the recording was not attached");
    PracticeController& practice = session.practice;
    practice.stepSpeed(static_cast<int>((st.range(1) - 100) / 5));
    practice.stepKey(static_cast<int>(st.range(2)));
    practice.seekTo(static_cast<int>(c.fromMs));
    practice.togglePlay();
    if (!practice.playing())
        return st.SkipWithError("the track did not play");
    std::vector<double> ms;
    for (auto _ : st) {
        practice.seekTo(static_cast<int>(c.fromMs));
        idle(300ms); // the device is handed the old place again
        const std::size_t from = blocks.count();
        if (from == 0 || blocks.at(from - 1).peak > c.before)
            return st.SkipWithError("the place before the seek is louder than the new place's mark");
        const std::int64_t pressed = nowNs();
        practice.seekTo(static_cast<int>(c.toMs));
        const auto first = blocks.waitForLouder(from, c.after);
        if (!first)
            return st.SkipWithError("the new place was never handed to the device");
        ms.push_back(msBetween(pressed, first->ns));
        st.SetIterationTime(ms.back() / 1e3);
    }
    report(st, ms);
}
BENCHMARK(BM_SeekWhilePlaying)
    ->ArgNames({"case", "speed", "semitones"})
    ->Args({0, 100, 0})
    ->Args({1, 100, 0})
    ->Args({0, 80, 2})
    ->Args({1, 80, 2})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

// The engine alone, pulled every 5 ms in blocks of what 5 ms plays, as the feeder pulls it.
void BM_EngineSeekReference(benchmark::State& st) {
    const SeekCase& c = kSeekCases[static_cast<std::size_t>(st.range(0))];
    audio::PracticeEngine engine(audio::OutputFormat{kRate, PracticeOutput::kChannels});
    if (engine.open(tracks().silenceThenTones().toStdString()))
        return st.SkipWithError("cannot open the generated recording");
    engine.seek(c.fromMs);
    engine.start();
    std::atomic<bool> done{false};
    std::atomic<float> lastPeak{0};
    std::atomic<std::int64_t> armedAt{0}, firstNew{0};
    std::thread feeder([&] {
        std::vector<float> block(2 * kRate * 5 / 1000);
        while (!done.load()) {
            const bool armed = armedAt.load() != 0;
            engine.pull(block.data(), block.size() / 2);
            float peak = 0;
            for (float s : block)
                peak = std::max(peak, std::abs(s));
            lastPeak.store(peak);
            if (armed && firstNew.load() == 0 && peak > c.after)
                firstNew.store(nowNs());
            std::this_thread::sleep_for(5ms);
        }
    });
    std::vector<double> ms;
    for (auto _ : st) {
        engine.seek(c.fromMs);
        std::this_thread::sleep_for(300ms);
        if (lastPeak.load() > c.before) {
            st.SkipWithError("the place before the seek is louder than the new place's mark");
            break;
        }
        firstNew.store(0);
        const std::int64_t pressed = nowNs();
        engine.seek(c.toMs);
        armedAt.store(pressed);
        while (firstNew.load() == 0)
            std::this_thread::sleep_for(100us);
        armedAt.store(0);
        ms.push_back(msBetween(pressed, firstNew.load()));
        st.SetIterationTime(ms.back() / 1e3);
    }
    done.store(true);
    feeder.join();
    engine.stop();
    report(st, ms);
}
BENCHMARK(BM_EngineSeekReference)
    ->ArgName("case")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

// --- 2. the current line against what is heard ---

void BM_CurrentLineVsHeard(benchmark::State& st) {
    if (const auto why = noSoundServer())
        return st.SkipWithError(why->c_str());
    const auto times = Tracks::clickTimes();
    HandedBlocks blocks;
    PracticeSession session(tracks().clicks(), times);
    if (!session.ready())
        return st.SkipWithError("the recording was not attached");
    PracticeController& practice = session.practice;
    testing::MonitorRecorder monitor;
    if (!monitor.start())
        return st.SkipWithError(monitor.problem().toStdString().c_str());
    struct Change {
        std::int64_t ns;
        int line;
    };
    std::vector<Change> changes;
    QObject::connect(&practice, &PracticeController::currentLineChanged, &practice, [&] {
        changes.push_back({nowNs(), practice.currentLine()});
    });

    std::vector<double> lineMinusHeard, handedToHeard;
    const auto span = std::chrono::milliseconds(times.back() + 600);
    for (auto _ : st) {
        practice.seekTo(0);
        changes.clear();
        const qint64 mark = monitor.frames();
        const std::size_t firstBlock = blocks.count();
        const std::int64_t started = nowNs();
        practice.togglePlay();
        if (!monitor.recordFor(span))
            return st.SkipWithError(monitor.problem().toStdString().c_str());
        practice.pause();
        st.SetIterationTime(msBetween(started, nowNs()) / 1e3);

        // Each click where it was heard, and where it was handed to the device.
        const std::vector<float> left = monitor.channel(0);
        std::vector<qint64> heard;
        for (qint64 f = mark; f < static_cast<qint64>(left.size()); ++f)
            if (std::abs(left[static_cast<std::size_t>(f)]) > kClickLevel &&
                (heard.empty() || f - heard.back() > kRate / 5))
                heard.push_back(f);
        std::vector<std::int64_t> handed;
        for (std::size_t i = firstBlock, n = blocks.count(); i < n; ++i)
            if (blocks.at(i).firstLoud >= 0 && (i == firstBlock || blocks.at(i - 1).firstLoud < 0))
                handed.push_back(blocks.at(i).ns);
        if (heard.size() != times.size() || handed.size() != times.size())
            return st.SkipWithError("not every click was handed and heard once");
        for (std::size_t i = 0; i < times.size(); ++i) {
            const auto change = std::find_if(changes.begin(), changes.end(),
                                             [&](const Change& c) { return c.line == static_cast<int>(i); });
            if (change == changes.end())
                return st.SkipWithError("a line never became the current one");
            const std::int64_t heardNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                             monitor.timeOfFrame(heard[i]).time_since_epoch())
                                             .count();
            lineMinusHeard.push_back(msBetween(heardNs, change->ns));
            handedToHeard.push_back(msBetween(handed[i], heardNs));
        }
        idle(100ms);
    }
    std::vector<double> absolute;
    for (double d : lineMinusHeard)
        absolute.push_back(std::abs(d));
    st.counters["median_abs_ms"] = median(absolute);
    st.counters["worst_abs_ms"] =
        absolute.empty() ? 0.0 : *std::max_element(absolute.begin(), absolute.end());
    st.counters["median_line_minus_heard_ms"] = median(lineMinusHeard);
    st.counters["handed_to_heard_ms"] = median(handedToHeard);
    st.counters["clicks"] = static_cast<double>(absolute.size());
}
BENCHMARK(BM_CurrentLineVsHeard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// --- 3. opening the board of a song with a recording and without ---

void BM_OpenBoard(benchmark::State& st) {
    if (const auto why = noSoundServer())
        return st.SkipWithError(why->c_str());
    const auto folder = fixtureFolder("big");
    if (folder.empty())
        return st.SkipWithError("cannot seed the fixture (python3 and the shared fixtures are needed)");
    AppWindow app(folder);
    if (!app.window)
        return st.SkipWithError("the window did not load");
    auto* list = app.engine.singletonInstance<SongListController*>(qmlTypeId("Cantiva", 1, 0, "SongList"));
    auto* practice =
        app.engine.singletonInstance<PracticeController*>(qmlTypeId("Cantiva", 1, 0, "PracticeController"));
    if (!list || !practice)
        return st.SkipWithError("the controllers were not found");
    app.state.finishLoading();

    // The fixture's active song (5,000 characters, 500 annotations) twice more at the front of
    // the list, one of them with a recording; the song shown in between is the next one.
    const Song big = app.state.active();
    const std::string other = app.state.library().songs[1].id;
    const auto copyOfBig = [&](const char* name) {
        auto next = songs::addSong(app.state.library(), Clock::system(), name, big.lyrics);
        next->songs.edit(activeSongIndex(*next)).annotations = big.annotations;
        app.state.commit(std::move(*next));
        return app.state.active().id;
    };
    const std::string without = copyOfBig("长歌（无录音）");
    const std::string with = copyOfBig("长歌（有录音）");
    practice->attachFile(tracks().song());
    if (!practice->hasRecording() || practice->recordingMissing())
        return st.SkipWithError("the recording was not attached");

    const auto open = [&](const std::string& id) {
        list->select(QString::fromStdString(other));
        settle(app.window);
        idle(50ms);
        QElapsedTimer timer;
        timer.start();
        list->select(QString::fromStdString(id));
        settle(app.window);
        return static_cast<double>(timer.nsecsElapsed()) / 1e6;
    };
    std::vector<double> withMs, withoutMs;
    for (auto _ : st) {
        withoutMs.push_back(open(without));
        withMs.push_back(open(with));
        st.SetIterationTime(withMs.back() / 1e3);
    }
    st.counters["with_ms"] = median(withMs);
    st.counters["without_ms"] = median(withoutMs);
    st.counters["ratio"] = median(withMs) / median(withoutMs);
    st.counters["with_worst_ms"] = *std::max_element(withMs.begin(), withMs.end());
}
BENCHMARK(BM_OpenBoard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// Making the engine for the 4-minute recording and opening it, as a song's becoming active does
// (on the thread pool).
void BM_EngineOpen(benchmark::State& st) {
    const std::string path = tracks().song().toStdString();
    std::vector<double> ms;
    for (auto _ : st) {
        QElapsedTimer timer;
        timer.start();
        audio::PracticeEngine engine(audio::OutputFormat{kRate, PracticeOutput::kChannels});
        if (engine.open(path))
            return st.SkipWithError("cannot open the generated recording");
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        st.SetIterationTime(ms.back() / 1e3);
    }
    report(st, ms);
}
BENCHMARK(BM_EngineOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv) {
    return runQmlBenchmarks(argc, argv);
}
