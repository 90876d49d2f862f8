// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Recording takes in the app's real window, the test sound server's singer as the microphone:
// - BM_PressRecordToFirstStored/<track>: a click on "录音" (take-record-button) to the first block
//   the recording thread has handed to the take's FLAC file (TakesController::observeStoredBlocks);
//   track 0 records alone, track 1 with a track attached (it plays after the count-in). Reference,
//   in the same iterations: a plain QAudioSource on the default microphone, start() to its first
//   readyRead, and to the first bytes a read of it returns.
// - BM_VoiceToPitchOnScreen: while recording, the singer goes from A3 to E4 and from silence to A4;
//   from the new note's first sample entering the source (PipeSinger::startedAt) to the swap of the
//   first frame synchronised after the pitch strip's noteName became the new note. to_note_ms is
//   the part until noteName changed.
// - BM_VoiceToSourceReference: the same onsets from silence read by a plain QAudioSource: the
//   first readyRead whose block holds the tone, the floor of the path before the pitch tracker.
// - BM_RecordingCpu: 20 s of recording a sung phrase; the CPU time of the thread "take recording"
//   (the microphone's reading, the FLAC file and the pitch tracker) as % of one core, with the
//   window's thread and the whole process beside it. References: the same sound through the live
//   pitch tracker alone and the take writer alone, in 10 ms blocks, as % of the sound's duration.
// - BM_TenMinuteTake (only with --long, and then alone): 10 minutes of singing recorded; the
//   resident memory before, at 1, 5 and 10 minutes, its peak, and the take's file size.
//
// Needs the test sound server, its singer the default microphone, and a display for real frames:
//   bash scripts/sound-server.sh start /tmp/cantiva-sound
//   export PULSE_SERVER=unix:/tmp/cantiva-sound/native
//   export PULSE_COOKIE=/tmp/cantiva-sound/home/.config/pulse/cookie
//   Xvfb :97 -screen 0 1920x1080x24 & export DISPLAY=:97 QT_QPA_PLATFORM=xcb
//   build/bench/bench_take_bench            (build/bench/bench_take_bench --long: 10 minutes)
//   bash scripts/sound-server.sh stop /tmp/cantiva-sound
#include <QAudioSource>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "app/audio/pitch_strip.hpp"
#include "app/audio/practice_controller.hpp"
#include "app/audio/takes_controller.hpp"
#include "bench/app_window.hpp"
#include "bench/qml_bench_main.hpp"
#include "core/audio/pitch_tracker.hpp"
#include "core/audio/take_writer.hpp"
#include "core/pitch/note_name.hpp"
#include "support/sound/pipe_singer.hpp"
#include "support/sound/sound_sources.hpp"
#include "tests/core/audio/wav_writer.hpp"

using namespace cantiva;
using namespace cantiva::bench;
using namespace std::chrono_literals;
using cantiva::testing::PipeSinger;

namespace {

constexpr int kRate = TakeRecorder::kSampleRate;
constexpr double kA3 = 220.0;
constexpr double kE4 = 329.63;
constexpr double kA4 = 440.0;
// A wait that never ends would hang the run: past this, the benchmark stops with an error.
constexpr auto kGiveUp = 8s;

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t nsOf(PipeSinger::Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

double msBetween(std::int64_t fromNs, std::int64_t toNs) {
    return static_cast<double>(toNs - fromNs) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double worst(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

void idle(std::chrono::milliseconds span) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < span.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
}

// Turns the event loop until `done` holds; false when it did not within kGiveUp.
template <typename Done> bool waitFor(Done done, std::chrono::milliseconds giveUp = kGiveUp) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > giveUp.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        std::this_thread::sleep_for(100us);
    }
    return true;
}

// The window's thread asleep in its event loop for `span`, as in the app (idle() spins, which
// would count as the window's CPU and wake its timers sooner than the app's loop does).
void runLoopFor(std::chrono::milliseconds span) {
    QEventLoop loop;
    QTimer::singleShot(span, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// The event loop run until `done` holds, looked at every 20 ms; false when it did not within giveUp.
template <typename Done> bool runLoopUntil(Done done, std::chrono::milliseconds giveUp) {
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(20);
    QTimer::singleShot(giveUp, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

// The test sound server with its singer as the default microphone, else why not.
std::optional<std::string> noSinger() {
    if (cantiva::testing::singerFifo().isEmpty() || !QFileInfo::exists(cantiva::testing::singerFifo()))
        return "no test sound server (start scripts/sound-server.sh and set PULSE_SERVER, PULSE_COOKIE)";
    if (const auto restored = cantiva::testing::restoreSources(); !restored)
        return std::string("the singer is not the default microphone: ") + restored.message();
    return std::nullopt;
}

QAudioFormat microphoneFormat() {
    QAudioFormat f;
    f.setSampleRate(kRate);
    f.setChannelCount(1);
    f.setSampleFormat(QAudioFormat::Float);
    return f;
}

// The size the recorder asks of the device (its 20 ms), so that the reference is read alike.
constexpr int kRecorderBufferBytes = kRate * 20 / 1000 * static_cast<int>(sizeof(float));

// When the first block of a take reached its file, and how much has since.
class StoredBlocks final : public TakesController::StoredBlockObserver {
public:
    StoredBlocks() { TakesController::observeStoredBlocks(this); }
    ~StoredBlocks() { TakesController::observeStoredBlocks(nullptr); }
    StoredBlocks(const StoredBlocks&) = delete;
    StoredBlocks& operator=(const StoredBlocks&) = delete;

    void stored(std::int64_t frames) noexcept override {
        if (firstNs_.load(std::memory_order_relaxed) == 0)
            firstNs_.store(nowNs(), std::memory_order_release);
        frames_.fetch_add(frames, std::memory_order_relaxed);
    }
    void reset() {
        firstNs_.store(0);
        frames_.store(0);
    }
    std::int64_t firstNs() const { return firstNs_.load(std::memory_order_acquire); }
    std::int64_t frames() const { return frames_.load(std::memory_order_relaxed); }

private:
    std::atomic<std::int64_t> firstNs_{0};
    std::atomic<std::int64_t> frames_{0};
};

// The window over a fresh data folder, the takes shown, and the singer flowing.
struct TakesWindow {
    QTemporaryDir home;
    AppWindow app;
    TakesController* takes = nullptr;
    PracticeController* practice = nullptr;
    QQuickItem* recordButton = nullptr;
    PitchStrip* strip = nullptr;
    PipeSinger singer;

    TakesWindow()
        : app(std::filesystem::path(home.path().toStdString()) / "com.orrelby.cantiva"),
          singer(cantiva::testing::singerFifo()) {
        if (!app.window)
            return;
        app.state.finishLoading();
        takes = app.engine.singletonInstance<TakesController*>(qmlTypeId("Cantiva", 1, 0, "TakesController"));
        practice = app.engine.singletonInstance<PracticeController*>(
            qmlTypeId("Cantiva", 1, 0, "PracticeController"));
        if (!takes || !practice)
            return;
        takes->showRecording();
        settle(app.window);
        recordButton = app.find("take-record-button");
        strip = qobject_cast<PitchStrip*>(app.find("pitch-strip"));
    }

    // Why the window cannot record, if it cannot.
    std::optional<std::string> problem() {
        if (!app.window || !takes || !practice)
            return "the window or its controllers did not load";
        if (!recordButton || !strip)
            return "no take-record-button or pitch-strip in the window";
        if (!waitFor([&] { return singer.flowing(); }))
            return "the singer's FIFO does not flow: " + singer.problem().toStdString();
        if (!waitFor([&] { return takes->canRecord(); }))
            return "recording is not possible: " + takes->message().toStdString();
        return std::nullopt;
    }

    // A real click on "录音" / "停止", as the singer gives it.
    void clickRecord() {
        const QPointF centre =
            recordButton->mapToScene(QPointF(recordButton->width() / 2, recordButton->height() / 2));
        QTest::mouseClick(app.window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    bool stopRecording() {
        if (takes->recording())
            takes->toggleRecord();
        const bool stopped = waitFor([&] { return !takes->recording(); });
        settle(app.window);
        return stopped;
    }
};

// --- 1. a press of "录音" to the first sample in the take's file ---

// start() of a plain source on the default microphone to its first readyRead, or with `polled`
// to the first bytes a read returns, read every millisecond (as the recorder's own timer reads too).
std::optional<double> plainSourceStart(bool polled) {
    std::int64_t readyAt = 0;
    const std::int64_t pressed = nowNs();
    QAudioSource source(QMediaDevices::defaultAudioInput(), microphoneFormat());
    source.setBufferSize(kRecorderBufferBytes);
    QIODevice* io = source.start();
    if (!io)
        return std::nullopt;
    QTimer poller;
    poller.setTimerType(Qt::PreciseTimer);
    if (polled) {
        QObject::connect(&poller, &QTimer::timeout, io, [&] {
            if (io->readAll().size() > 0 && readyAt == 0)
                readyAt = nowNs();
        });
        poller.start(1);
    } else {
        QObject::connect(io, &QIODevice::readyRead, io, [&] {
            if (readyAt == 0)
                readyAt = nowNs();
            io->readAll();
        });
    }
    const bool ready = waitFor([&] { return readyAt != 0; });
    poller.stop();
    source.stop();
    if (!ready)
        return std::nullopt;
    return msBetween(pressed, readyAt);
}

void BM_PressRecordToFirstStored(benchmark::State& st) {
    if (const auto why = noSinger())
        return st.SkipWithError(why->c_str());
    // The loopback, a microphone the null sink's clock paces: the singer's FIFO, unread between
    // takes, would hand a new take its backlog at once.
    if (const auto chosen = cantiva::testing::setDefaultSource(cantiva::testing::loopbackSource()); !chosen)
        return st.SkipWithError(chosen.message());
    StoredBlocks blocks;
    TakesWindow w;
    if (const auto why = w.problem())
        return st.SkipWithError(why->c_str());
    const bool withTrack = st.range(0) != 0;
    if (withTrack) {
        const QString track = w.home.filePath(QStringLiteral("伴奏.wav"));
        audio_test::writeWav(track.toStdString(), kRate, 2, 30LL * kRate, audio_test::tone(220, kRate, 0.2));
        w.practice->attachFile(track);
        if (!waitFor([&] { return w.practice->ready() && w.takes->canRecord(); }))
            return st.SkipWithError("the track was not attached");
    }
    std::vector<double> ms, readyRead, firstBytes;
    std::optional<double> first;
    for (auto _ : st) {
        if (withTrack)
            w.practice->seekTo(0);
        settle(w.app.window);
        idle(100ms);
        blocks.reset();
        const std::int64_t pressed = nowNs();
        w.clickRecord();
        if (!waitFor([&] { return blocks.firstNs() != 0; }))
            return st.SkipWithError(
                ("no block reached the take's file: " + w.takes->message().toStdString()).c_str());
        ms.push_back(msBetween(pressed, blocks.firstNs()));
        if (!first)
            first = ms.back();
        st.SetIterationTime(ms.back() / 1e3);
        idle(300ms);
        w.clickRecord();
        if (!waitFor([&] { return !w.takes->recording(); }))
            return st.SkipWithError("the recording did not stop");
        idle(100ms);
        const auto plain = plainSourceStart(false);
        idle(100ms);
        const auto polled = plainSourceStart(true);
        if (!plain || !polled)
            return st.SkipWithError("a plain source on the microphone gave nothing");
        readyRead.push_back(*plain);
        firstBytes.push_back(*polled);
    }
    st.counters["median_ms"] = median(ms);
    st.counters["worst_ms"] = worst(ms);
    st.counters["first_ms"] = first.value_or(0);
    st.counters["over_100ms"] =
        static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double m) { return m > 100; }));
    st.counters["plain_ready_read_median_ms"] = median(readyRead);
    st.counters["plain_ready_read_worst_ms"] = worst(readyRead);
    st.counters["plain_first_bytes_median_ms"] = median(firstBytes);
}
BENCHMARK(BM_PressRecordToFirstStored)
    ->ArgName("track")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

// --- 2. the voice to the pitch on screen ---

// The strip's notes and the window's frames, each with its time.
class ScreenLog {
public:
    ScreenLog(PitchStrip* strip, QQuickWindow* window) {
        connections_.push_back(QObject::connect(strip, &PitchStrip::noteChanged, strip, [this, strip] {
            notes_.push_back({nowNs(), strip->noteName()});
        }));
        // The render thread's, where there is one: guarded.
        connections_.push_back(QObject::connect(
            window, &QQuickWindow::afterSynchronizing, window,
            [this] {
                const std::lock_guard lock(mutex_);
                syncs_.push_back(nowNs());
            },
            Qt::DirectConnection));
        connections_.push_back(QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [this] {
                const std::lock_guard lock(mutex_);
                swaps_.push_back(nowNs());
            },
            Qt::DirectConnection));
    }
    ~ScreenLog() {
        for (const auto& c : connections_)
            QObject::disconnect(c);
    }
    ScreenLog(const ScreenLog&) = delete;
    ScreenLog& operator=(const ScreenLog&) = delete;

    struct Shown {
        std::int64_t noteNs;   // noteName became the note
        std::int64_t screenNs; // the swap of the first frame synchronised after that
    };
    // The first time after `fromNs` the strip named `note`, and when that reached the screen.
    std::optional<Shown> shown(std::int64_t fromNs, const QString& note) const {
        const auto named = std::find_if(notes_.begin(), notes_.end(),
                                        [&](const auto& n) { return n.first >= fromNs && n.second == note; });
        if (named == notes_.end())
            return std::nullopt;
        const std::lock_guard lock(mutex_);
        const auto sync = std::upper_bound(syncs_.begin(), syncs_.end(), named->first);
        if (sync == syncs_.end())
            return std::nullopt;
        const auto swap = std::upper_bound(swaps_.begin(), swaps_.end(), *sync);
        if (swap == swaps_.end())
            return std::nullopt;
        return Shown{named->first, *swap};
    }

private:
    std::vector<std::pair<std::int64_t, QString>> notes_;
    mutable std::mutex mutex_;
    std::vector<std::int64_t> syncs_;
    std::vector<std::int64_t> swaps_;
    std::vector<QMetaObject::Connection> connections_;
};

QString noteNameOf(double hz) {
    return QString::fromStdString(pitch::nearestNote(static_cast<float>(hz)).name);
}

void BM_VoiceToPitchOnScreen(benchmark::State& st) {
    if (const auto why = noSinger())
        return st.SkipWithError(why->c_str());
    StoredBlocks blocks;
    TakesWindow w;
    if (const auto why = w.problem())
        return st.SkipWithError(why->c_str());
    ScreenLog log(w.strip, w.app.window);
    w.takes->toggleRecord();
    if (!waitFor([&] { return blocks.firstNs() != 0; }))
        return st.SkipWithError("the recording did not start");
    idle(300ms);
    std::vector<double> toScreen, toNote, stepToScreen, onsetToScreen;
    for (auto _ : st) {
        // A step of a fifth up, then an onset from silence; the notes long enough to settle.
        const int a3 = w.singer.sing({{kA3, 600ms}, {kE4, 600ms}, {0.0, 400ms}, {kA4, 600ms}, {0.0, 300ms}});
        const int e4 = a3 + 1;
        const int a4 = a3 + 3;
        if (!runLoopUntil([&] { return w.singer.sung(); }, 10s))
            return st.SkipWithError("the singer fell behind");
        runLoopFor(100ms);
        double sum = 0;
        for (const auto& [number, hz, steps] : {std::tuple{e4, kE4, true}, std::tuple{a4, kA4, false}}) {
            const auto started = w.singer.startedAt(number);
            const auto shown = started ? log.shown(nsOf(*started), noteNameOf(hz)) : std::nullopt;
            if (!shown)
                return st.SkipWithError("a sung note never reached the screen");
            toNote.push_back(msBetween(nsOf(*started), shown->noteNs));
            toScreen.push_back(msBetween(nsOf(*started), shown->screenNs));
            (steps ? stepToScreen : onsetToScreen).push_back(toScreen.back());
            sum += toScreen.back();
        }
        st.SetIterationTime(sum / 2 / 1e3);
    }
    if (!w.stopRecording())
        return st.SkipWithError("the recording did not stop");
    st.counters["median_ms"] = median(toScreen);
    st.counters["worst_ms"] = worst(toScreen);
    st.counters["to_note_median_ms"] = median(toNote);
    st.counters["step_median_ms"] = median(stepToScreen);
    st.counters["onset_median_ms"] = median(onsetToScreen);
    st.counters["changes"] = static_cast<double>(toScreen.size());
}
BENCHMARK(BM_VoiceToPitchOnScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);

void BM_VoiceToSourceReference(benchmark::State& st) {
    if (const auto why = noSinger())
        return st.SkipWithError(why->c_str());
    PipeSinger singer(cantiva::testing::singerFifo());
    if (!waitFor([&] { return singer.flowing(); }))
        return st.SkipWithError(singer.problem().toStdString().c_str());
    QAudioSource source(QMediaDevices::defaultAudioInput(), microphoneFormat());
    source.setBufferSize(kRecorderBufferBytes);
    QIODevice* io = source.start();
    if (!io)
        return st.SkipWithError("the source did not start");
    std::atomic<std::int64_t> heardAt{0};
    std::atomic<bool> armed{false};
    std::vector<float> block(1 << 14);
    QObject::connect(io, &QIODevice::readyRead, io, [&] {
        for (;;) {
            const qint64 bytes = io->read(reinterpret_cast<char*>(block.data()),
                                          static_cast<qint64>(block.size() * sizeof(float)));
            if (bytes <= 0)
                return;
            const auto end = block.begin() + bytes / static_cast<qint64>(sizeof(float));
            if (armed && heardAt == 0 &&
                std::any_of(block.begin(), end, [](float s) { return std::abs(s) > 0.05f; }))
                heardAt = nowNs();
        }
    });
    idle(300ms);
    std::vector<double> ms;
    for (auto _ : st) {
        heardAt = 0;
        armed = true;
        const int note = singer.sing(kA4, 300ms);
        singer.rest(300ms);
        if (!waitFor([&] { return singer.sung() && heardAt != 0; }))
            return st.SkipWithError("the tone never reached the source");
        armed = false;
        ms.push_back(msBetween(nsOf(*singer.startedAt(note)), heardAt));
        st.SetIterationTime(ms.back() / 1e3);
        idle(50ms);
    }
    source.stop();
    st.counters["median_ms"] = median(ms);
    st.counters["worst_ms"] = worst(ms);
}
BENCHMARK(BM_VoiceToSourceReference)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(24);

// --- 3. the recording path's CPU ---

// CPU time of threads of this process, from /proc (schedstat's nanoseconds where the kernel keeps
// them, else stat's clock ticks).
std::optional<double> threadCpuSeconds(const std::string& tid) {
    const std::string dir = "/proc/self/task/" + tid;
    if (std::ifstream sched(dir + "/schedstat"); sched) {
        double ns = 0;
        if (sched >> ns)
            return ns / 1e9;
    }
    std::ifstream statFile(dir + "/stat");
    std::string text((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    // After the name: state is field 3; utime and stime are 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stod(field);
        if (i == 15)
            stime = std::stod(field);
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The thread named `name` (as Qt names it from its QThread's objectName), or empty.
std::string threadNamed(const std::string& name) {
    QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        std::ifstream comm("/proc/self/task/" + tid.toStdString() + "/comm");
        std::string line;
        std::getline(comm, line);
        if (line == name)
            return tid.toStdString();
    }
    return {};
}

double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double ownCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// A phrase as the singer sings it: notes of 400 ms across an octave, then a rest.
constexpr std::array<double, 8> kPhrase{220.0, 246.94, 261.63, 293.66, 329.63, 293.66, 261.63, 246.94};
constexpr auto kNote = 400ms;
constexpr auto kPhraseRest = 400ms;

void singPhrases(PipeSinger& singer, std::chrono::milliseconds span) {
    for (std::chrono::milliseconds sung{0}; sung < span;) {
        for (double hz : kPhrase)
            singer.sing(hz, kNote, 0.4f);
        singer.rest(kPhraseRest);
        sung += kNote * static_cast<int>(kPhrase.size()) + kPhraseRest;
    }
}

// The same phrases as samples, for the references.
std::vector<float> phraseSound(std::chrono::milliseconds span) {
    std::vector<float> out;
    const auto noteFrames = static_cast<std::size_t>(kRate * kNote.count() / 1000);
    const auto restFrames = static_cast<std::size_t>(kRate * kPhraseRest.count() / 1000);
    while (out.size() < static_cast<std::size_t>(kRate * span.count() / 1000)) {
        for (double hz : kPhrase)
            for (std::size_t i = 0; i < noteFrames; ++i)
                out.push_back(0.4f * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / kRate)));
        out.insert(out.end(), restFrames, 0.0f);
    }
    return out;
}

void BM_RecordingCpu(benchmark::State& st) {
    if (const auto why = noSinger())
        return st.SkipWithError(why->c_str());
    constexpr auto kSpan = 20s;
    StoredBlocks blocks;
    TakesWindow w;
    if (const auto why = w.problem())
        return st.SkipWithError(why->c_str());
    std::vector<double> recorder, window, process, pitchOnly, flacOnly;
    // The window's thread with nothing recorded, the takes' row shown: its own floor.
    const auto idleFrom = threadCpuSeconds(std::to_string(getpid()));
    const std::int64_t idleStart = nowNs();
    runLoopFor(5s);
    const auto idleTo = threadCpuSeconds(std::to_string(getpid()));
    if (idleFrom && idleTo)
        st.counters["window_thread_idle_pct"] =
            (*idleTo - *idleFrom) / (static_cast<double>(nowNs() - idleStart) / 1e9) * 100;
    for (auto _ : st) {
        w.takes->toggleRecord();
        if (!waitFor([&] { return blocks.firstNs() != 0; }))
            return st.SkipWithError("the recording did not start");
        singPhrases(w.singer, kSpan + 1s);
        idle(500ms); // past the start's own work
        const std::string tid = threadNamed("take recording");
        if (tid.empty())
            return st.SkipWithError("no thread named \"take recording\"");
        const auto recorderFrom = threadCpuSeconds(tid);
        const auto windowFrom = threadCpuSeconds(std::to_string(getpid()));
        const double processFrom = processCpuSeconds();
        const std::int64_t from = nowNs();
        runLoopFor(std::chrono::duration_cast<std::chrono::milliseconds>(kSpan));
        const double wall = static_cast<double>(nowNs() - from) / 1e9;
        const auto recorderTo = threadCpuSeconds(tid);
        const auto windowTo = threadCpuSeconds(std::to_string(getpid()));
        const double processTo = processCpuSeconds();
        if (!recorderFrom || !recorderTo || !windowFrom || !windowTo)
            return st.SkipWithError("cannot read the threads' CPU time");
        recorder.push_back((*recorderTo - *recorderFrom) / wall * 100);
        window.push_back((*windowTo - *windowFrom) / wall * 100);
        process.push_back((processTo - processFrom) / wall * 100);
        st.SetIterationTime(wall);
        // The singer's FIFO is read only while recording: what is queued is sung first.
        if (!runLoopUntil([&] { return w.singer.sung(); }, 10s))
            return st.SkipWithError("the singer fell behind");
        if (!w.stopRecording())
            return st.SkipWithError("the recording did not stop");
        blocks.reset();

        // The same sound through each half of the consumer alone, in the 10 ms blocks a
        // microphone hands over.
        const std::vector<float> sound = phraseSound(kSpan);
        const double seconds = static_cast<double>(sound.size()) / kRate;
        constexpr std::size_t kBlock = kRate / 100;
        auto tracker = audio::makeLivePitchTracker(kRate);
        std::vector<audio::PitchPoint> points;
        points.reserve(256);
        double cpu = ownCpuSeconds();
        for (std::size_t at = 0; at + kBlock <= sound.size(); at += kBlock) {
            points.clear();
            tracker->push(sound.data() + at, kBlock, points);
            benchmark::DoNotOptimize(points.data());
        }
        pitchOnly.push_back((ownCpuSeconds() - cpu) / seconds * 100);
        const std::string file = w.home.filePath(QStringLiteral("alone.flac")).toStdString();
        auto writer = audio::openTakeWriter(file, kRate, 1);
        if (!writer)
            return st.SkipWithError("cannot open a take writer");
        cpu = ownCpuSeconds();
        for (std::size_t at = 0; at + kBlock <= sound.size(); at += kBlock)
            writer->write(sound.data() + at, kBlock);
        writer->finish();
        flacOnly.push_back((ownCpuSeconds() - cpu) / seconds * 100);
    }
    st.counters["recorder_thread_pct"] = median(recorder);
    st.counters["window_thread_pct"] = median(window);
    st.counters["process_pct"] = median(process);
    st.counters["pitch_alone_pct"] = median(pitchOnly);
    st.counters["flac_alone_pct"] = median(flacOnly);
}
BENCHMARK(BM_RecordingCpu)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

// --- 4. ten minutes' take: memory ---

struct Memory {
    double rssMb = 0;
    double peakMb = 0;
};

Memory memory() {
    std::ifstream status("/proc/self/status");
    Memory m;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            m.rssMb = std::stod(line.substr(6)) / 1024;
        if (line.rfind("VmHWM:", 0) == 0)
            m.peakMb = std::stod(line.substr(6)) / 1024;
    }
    return m;
}

void BM_TenMinuteTake(benchmark::State& st) {
    if (const auto why = noSinger())
        return st.SkipWithError(why->c_str());
    StoredBlocks blocks;
    TakesWindow w;
    if (const auto why = w.problem())
        return st.SkipWithError(why->c_str());
    for (auto _ : st) {
        idle(1s);
        const Memory before = memory();
        st.counters["rss_before_mb"] = before.rssMb;
        st.counters["peak_before_mb"] = before.peakMb;
        const std::int64_t from = nowNs();
        w.takes->toggleRecord();
        if (!waitFor([&] { return blocks.firstNs() != 0; }))
            return st.SkipWithError("the recording did not start");
        singPhrases(w.singer, 10min + 5s);
        const auto folder =
            std::filesystem::path(w.home.path().toStdString()) / "com.orrelby.cantiva" / "audio" / "takes";
        const auto takeBytes = [&] {
            std::uintmax_t most = 0;
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(folder, error))
                if (entry.path().extension() == ".flac")
                    most = std::max(most, entry.file_size(error));
            return static_cast<double>(most) / (1024 * 1024);
        };
        for (const int minute : {1, 5, 10}) {
            while (nowNs() - from < minute * 60'000'000'000LL)
                runLoopFor(200ms);
            const Memory at = memory();
            const std::string name = "min" + std::to_string(minute);
            st.counters["rss_" + name + "_mb"] = at.rssMb;
            st.counters["file_" + name + "_mb"] = takeBytes();
            if (!w.takes->recording())
                return st.SkipWithError(
                    ("the recording stopped: " + w.takes->message().toStdString()).c_str());
        }
        st.counters["peak_recording_mb"] = memory().peakMb;
        st.counters["recorded_min"] = static_cast<double>(blocks.frames()) / kRate / 60;
        st.SetIterationTime(static_cast<double>(nowNs() - from) / 1e9);
        if (!w.stopRecording())
            return st.SkipWithError("the recording did not stop");
        idle(2s); // the take's curve is read on the thread pool
        st.counters["rss_after_mb"] = memory().rssMb;
        st.counters["peak_end_mb"] = memory().peakMb;
        st.counters["takes"] = w.takes->takeCount();
    }
}

} // namespace

int main(int argc, char** argv) {
    // --long: the ten minutes' take, alone.
    std::vector<char*> args;
    bool longRun = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--long") == 0)
            longRun = true;
        else
            args.push_back(argv[i]);
    }
    static char filter[] = "--benchmark_filter=BM_TenMinuteTake";
    if (longRun) {
        benchmark::RegisterBenchmark("BM_TenMinuteTake", BM_TenMinuteTake)
            ->UseManualTime()
            ->Unit(benchmark::kSecond)
            ->Iterations(1);
        args.push_back(filter);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    return runQmlBenchmarks(count, args.data());
}
