// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/audio/takes_controller.hpp"

#include <QDateTime>
#include <QFile>
#include <QFutureWatcher>
#include <QMediaDevices>
#include <QSaveFile>
#include <QTimeZone>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <cmath>
#include <mutex>
#include <random>

#include "app/audio/practice_controller.hpp"
#include "app/audio/practice_output.hpp"
#include "app/audio/wav_file.hpp"
#include "app/state/app_state.hpp"
#include "core/audio/pitch_tracker.hpp"
#include "core/audio/take_writer.hpp"
#include "core/practice/latency_calibration.hpp"
#include "core/practice/machine_latency.hpp"
#include "core/practice/take_files.hpp"
#include "core/practice/take_journal.hpp"
#include "core/practice/take_label.hpp"
#include "core/practice/take_ops.hpp"
#include "qtcore/log_categories.hpp"

namespace cantiva {

namespace {

constexpr int kTickMs = 5;
// The track's clock is read this long after it starts moving: enough readings for a steady median.
constexpr std::size_t kHeardReadings = 400;
constexpr int kRate = TakeRecorder::kSampleRate;

TakesController* theInstance = nullptr;
std::atomic<TakesController::StoredBlockObserver*> storedObserver{nullptr};

std::int64_t msOfFrames(std::int64_t frames) {
    return frames * 1000 / kRate;
}

int utcOffsetMinutes(std::int64_t atMs) {
    return QDateTime::fromMSecsSinceEpoch(atMs).offsetFromUtc() / 60;
}

bool writeText(const std::filesystem::path& path, const std::string& text) {
    QSaveFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.data(), static_cast<qint64>(text.size()));
    return file.commit();
}

} // namespace

// What the recording thread leaves for the window's once a take ends.
struct TakeOutcome {
    audio::TakeWriteResult::Status status = audio::TakeWriteResult::Ok;
    std::string error;
    std::int64_t frames = 0;
};

// The take's file and its pitch, on the recording thread.
class TakesController::FileConsumer : public TakeRecorder::Consumer {
public:
    FileConsumer(AudioModule::TakeWriter writer, AudioModule::PitchTracker tracker, LivePitch& live,
                 std::shared_ptr<TakeOutcome> outcome)
        : writer_(std::move(writer)), tracker_(std::move(tracker)), live_(live),
          outcome_(std::move(outcome)) {
        points_.reserve(256);
    }

    bool recorded(const float* mono, std::int64_t frames) override {
        const audio::TakeWriteResult written = writer_->write(mono, static_cast<std::size_t>(frames));
        if (StoredBlockObserver* observer = storedObserver.load(std::memory_order_acquire))
            observer->stored(frames);
        if (tracker_) {
            points_.clear();
            tracker_->push(mono, static_cast<std::size_t>(frames), points_);
            for (const audio::PitchPoint& p : points_)
                live_.push(SungPitch{msOfFrames(p.frame), p.hz});
        }
        if (written.status != audio::TakeWriteResult::Ok) {
            outcome_->status = written.status;
            outcome_->error = written.error;
            return false;
        }
        return true;
    }

    void finished() override {
        if (const auto error = writer_->finish(); error && outcome_->status == audio::TakeWriteResult::Ok) {
            outcome_->status = audio::TakeWriteResult::Failed;
            outcome_->error = *error;
        }
        outcome_->frames = writer_->framesWritten();
        writer_.reset();
    }

private:
    AudioModule::TakeWriter writer_;
    AudioModule::PitchTracker tracker_;
    LivePitch& live_;
    std::vector<audio::PitchPoint> points_;
    std::shared_ptr<TakeOutcome> outcome_;
};

// The clicks recorded back while calibrating: a few seconds, kept in memory.
class TakesController::MemoryConsumer : public TakeRecorder::Consumer {
public:
    explicit MemoryConsumer(std::shared_ptr<std::vector<float>> samples) : samples_(std::move(samples)) {
        samples_->reserve(static_cast<std::size_t>(kRate) * 8);
    }
    bool recorded(const float* mono, std::int64_t frames) override {
        if (samples_->size() + static_cast<std::size_t>(frames) > samples_->capacity())
            return true; // longer than a calibration lasts: the rest is not needed
        samples_->insert(samples_->end(), mono, mono + frames);
        return true;
    }
    void finished() override {}

private:
    std::shared_ptr<std::vector<float>> samples_;
};

struct TakesController::Recording {
    std::string songId;
    SongTake take;
    std::filesystem::path file;
    std::filesystem::path journal;
    bool withTrack = false;
    std::int64_t fromMs = 0;
    int leadInMs = 0;
    std::optional<std::int64_t> loopEndMs;
    std::vector<practice::HeardSample> heard;
    bool trackMoved = false;
    std::int64_t lastHeardMs = 0;
    bool journalTimed = false;
    std::shared_ptr<TakeOutcome> outcome = std::make_shared<TakeOutcome>();
};

struct TakesController::Calibration {
    AudioModule::Player player;
    std::unique_ptr<PracticeOutput> output;
    std::shared_ptr<std::vector<float>> samples = std::make_shared<std::vector<float>>();
    std::vector<practice::HeardSample> heard;
    std::filesystem::path clicks;
    std::int64_t endedAtNs = 0;
};

TakesController::TakesController(AppState* state, PracticeController* practice, QObject* parent)
    : QObject(parent), state_(state), practice_(practice) {
    theInstance = this;
    ticker_.setInterval(kTickMs);
    ticker_.setTimerType(Qt::PreciseTimer);
    connect(&ticker_, &QTimer::timeout, this, &TakesController::tick);
    connect(&recorder_, &TakeRecorder::stopped, this, &TakesController::recorderStopped);
    connect(state_, &AppState::activeSongChanged, this, &TakesController::activeSongChanged);
    connect(state_, &AppState::libraryChanged, this, [this] {
        emit takesChanged();
        emit shownChanged();
    });
    connect(practice_, &PracticeController::recordingChanged, this, [this] { emit canRecordChanged(); });
    connect(practice_, &PracticeController::playingChanged, this, [this] { emit canRecordChanged(); });
    connect(practice_, &PracticeController::readyChanged, this, [this] { emit canRecordChanged(); });
    connect(practice_, &PracticeController::outputAvailableChanged, this,
            [this] { emit canRecordChanged(); });
    loadLatency();
    state_->whenLoaded([this] {
        if (state_->storeKeeper().storeRead())
            recoverAndClean();
    });
    activeSongChanged();
}

TakesController::~TakesController() {
    if (recording_)
        recorder_.stopAndWait();
    closeTakePlayer();
    if (theInstance == this)
        theInstance = nullptr;
}

TakesController* TakesController::create(QQmlEngine* engine, QJSEngine*) {
    // The engine's own practice controller: the track the views show is the one takes line up with.
    const int practiceType = qmlTypeId("Cantiva", 1, 0, "PracticeController");
    return new TakesController(AppState::instance(),
                               engine->singletonInstance<PracticeController*>(practiceType));
}

TakesController* TakesController::instance() {
    return theInstance;
}

void TakesController::observeStoredBlocks(StoredBlockObserver* observer) {
    storedObserver.store(observer, std::memory_order_release);
}

// --- what the views show ---

bool TakesController::shown() const {
    return asked_ || recording_ || !state_->active().takes.empty();
}

bool TakesController::canRecord() const {
    if (!microphoneAvailable() || calibration_)
        return false;
    if (recording_)
        return true;
    // With a track, the take is lined up with it: the track must be ready to play.
    return !practice_->hasRecording() ||
           (practice_->ready() && practice_->outputAvailable() && !practice_->recordingMissing());
}

QString TakesController::recordingTimeText() const {
    const std::int64_t s = recordedMs() / 1000;
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

std::int64_t TakesController::recordedMs() const {
    return recording_ ? msOfFrames(recorder_.framesRecorded()) : 0;
}

QVariantList TakesController::takes() const {
    const auto& list = state_->active().takes;
    QVariantList out;
    for (const practice::NumberedTake& n : practice::takesNewestFirst(list)) {
        const SongTake& t = list[n.index];
        out.push_back(QVariantMap{
            {QStringLiteral("file"), QString::fromStdString(t.file)},
            {QStringLiteral("number"), n.number},
            {QStringLiteral("label"),
             QString::fromStdString(
                 practice::takeLabel(n.number, t.recordedAt, t.durationMs, utcOffsetMinutes(t.recordedAt)))},
            {QStringLiteral("startMs"), static_cast<qint64>(t.startMs)},
            {QStringLiteral("durationMs"), static_cast<qint64>(t.durationMs)},
        });
    }
    return out;
}

int TakesController::takeCount() const {
    return static_cast<int>(state_->active().takes.size());
}

const SongTake* TakesController::selectedTake() const {
    for (const SongTake& t : state_->active().takes)
        if (t.file == selected_)
            return &t;
    return nullptr;
}

int TakesController::selectedDurationMs() const {
    const SongTake* t = selectedTake();
    return t ? static_cast<int>(t->durationMs) : 0;
}

std::vector<std::int64_t> TakesController::selectedLineMarks() const {
    std::vector<std::int64_t> out;
    const SongTake* t = selectedTake();
    if (!t)
        return out;
    for (const auto& time : state_->active().lineTimes) {
        if (!time)
            continue;
        const std::int64_t ms = (*time - t->startMs) * 100 / t->speedPercent;
        if (ms >= 0 && ms <= t->durationMs)
            out.push_back(ms);
    }
    return out;
}

void TakesController::setMessage(const QString& text) {
    if (message_ == text)
        return;
    message_ = text;
    emit messageChanged();
}

void TakesController::clearMessage() {
    setMessage({});
}

void TakesController::watchMicrophones() const {
    // Qt Multimedia connects to the sound server when first asked: only once takes are wanted (a
    // view or a press asks), so a start without them neither waits for it nor hears from it.
    if (devices_)
        return;
    auto* self = const_cast<TakesController*>(this);
    devices_ = new QMediaDevices(self);
    connect(devices_, &QMediaDevices::audioInputsChanged, self, &TakesController::updateMicrophone);
    // Asked from a getter, perhaps in a binding: what was learnt is told after it.
    QMetaObject::invokeMethod(self, &TakesController::updateMicrophone, Qt::QueuedConnection);
    microphone_ = TakeRecorder::deviceAvailable();
}

void TakesController::learnMicrophones() {
    watchMicrophones();
    if (!announced_)
        updateMicrophone();
}

bool TakesController::microphoneAvailable() const {
    watchMicrophones();
    return microphone_;
}

void TakesController::updateMicrophone() {
    const bool available = TakeRecorder::deviceAvailable();
    // The first time, microphone_ was learnt already, unannounced.
    const bool first = !announced_;
    announced_ = true;
    if (available != microphone_ || first) {
        microphone_ = available;
        emit microphoneChanged();
        emit canRecordChanged();
    }
    if (!microphone_)
        setMessage(QStringLiteral("没有可用的麦克风"));
    else if (message_ == QStringLiteral("没有可用的麦克风"))
        setMessage({});
}

void TakesController::activeSongChanged() {
    const Song& song = state_->active();
    // The transport shows for this song: its record button needs to know of the microphones.
    if (song.audio || !song.takes.empty())
        learnMicrophones();
    if (song.id == songId_) {
        // An undo or redo may have brought a take back or taken one away.
        if (song.takes != shownTakes_) {
            shownTakes_ = song.takes;
            emit takesChanged();
            emit shownChanged();
        }
        if (!selected_.empty() && !selectedTake()) {
            closeTakePlayer();
            selected_.clear();
            curve_.clear();
            emit selectionChanged();
            emit curveChanged();
        }
        return;
    }
    if (recording_)
        stopRecording();
    closeTakePlayer();
    songId_ = song.id;
    shownTakes_ = song.takes;
    asked_ = false;
    panelOpen_ = false;
    selected_.clear();
    curve_.clear();
    emit shownChanged();
    emit takesChanged();
    emit panelChanged();
    emit selectionChanged();
    emit curveChanged();
}

void TakesController::showRecording() {
    learnMicrophones();
    asked_ = true;
    emit shownChanged();
}

void TakesController::togglePanel() {
    panelOpen_ = !panelOpen_;
    if (!panelOpen_)
        stopTake();
    else if (selected_.empty() && !state_->active().takes.empty())
        selectTake(takes().front().toMap().value(QStringLiteral("file")).toString());
    emit panelChanged();
}

// --- recording ---

std::filesystem::path TakesController::takesFolder() const {
    return state_->storeKeeper().storeFolder() / "audio" / "takes";
}

void TakesController::toggleRecord() {
    if (recording_)
        stopRecording();
    else
        startRecording();
}

void TakesController::startRecording() {
    learnMicrophones();
    if (!microphone_) {
        setMessage(QStringLiteral("没有可用的麦克风"));
        return;
    }
    if (!canRecord())
        return;
    stopTake();
    setMessage({});
    const Song& song = state_->active();
    auto rec = std::make_unique<Recording>();
    rec->songId = song.id;
    const std::int64_t now = state_->now();
    std::random_device random;
    rec->take.file = takeFileName(now, random());
    rec->take.recordedAt = now;
    rec->take.latencyMs = latencyMs_;
    rec->withTrack = practice_->hasRecording();
    if (rec->withTrack) {
        rec->take.speedPercent = practice_->speedPercent();
        rec->take.semitones = practice_->semitones();
        rec->fromMs = practice_->takeFromMs();
        rec->leadInMs = practice_->countIn() ? static_cast<int>(kCountInMs) : 0;
        if (practice_->looping())
            rec->loopEndMs = practice_->loopEndMs();
        // Until the track's clock is read: the count-in before the start, less the round trip.
        rec->take.startMs = rec->fromMs - rec->leadInMs * rec->take.speedPercent / 100 - latencyMs_;
    }
    std::error_code made;
    std::filesystem::create_directories(takesFolder(), made);
    rec->file = takesFolder() / rec->take.file;
    rec->journal = takesFolder() / practice::journalFileName(rec->take.file);
    // The journal first: a take whose file exists without one could be taken for a leftover.
    if (!writeText(rec->journal, practice::journalText({rec->songId, rec->take}))) {
        setMessage(QStringLiteral("无法录音：无法写入 ") + QString::fromStdString(takesFolder().string()));
        return;
    }
    std::string error;
    AudioModule::TakeWriter writer = AudioModule::openTakeWriter(rec->file.string(), kRate, 1, &error);
    if (!writer) {
        std::filesystem::remove(rec->journal, made);
        setMessage(QStringLiteral("无法录音：") +
                   (error.empty() ? AudioModule::why() : QString::fromStdString(error)));
        return;
    }
    live_.discard(); // whatever an earlier take left in the ring
    auto consumer = std::make_unique<FileConsumer>(std::move(writer), AudioModule::newPitchTracker(kRate),
                                                   live_, rec->outcome);
    if (!recorder_.start(std::move(consumer))) {
        std::filesystem::remove(rec->journal, made);
        std::filesystem::remove(rec->file, made);
        setMessage(QStringLiteral("没有可用的麦克风"));
        return;
    }
    if (rec->withTrack && !practice_->playFor(rec->fromMs, rec->leadInMs,
                                              std::pair{rec->take.speedPercent, rec->take.semitones})) {
        // The track would not play: the take is recorded alone.
        rec->withTrack = false;
        rec->take.startMs = 0;
        rec->take.speedPercent = 100;
        rec->take.semitones = 0;
    }
    recording_ = std::move(rec);
    ticker_.start();
    emit recordingChanged();
    emit shownChanged();
    emit canRecordChanged();
}

void TakesController::stopRecording() {
    if (!recording_)
        return;
    recorder_.stop(); // recorderStopped follows, queued
}

void TakesController::tick() {
    const std::int64_t now = TakeRecorder::nowNs();
    if (recording_) {
        Recording& rec = *recording_;
        if (rec.withTrack) {
            const std::int64_t heard = practice_->heardMs();
            if (practice_->playing() && rec.heard.size() < kHeardReadings) {
                rec.heard.push_back({now, heard});
                rec.trackMoved = rec.trackMoved || heard > rec.fromMs;
            }
            const bool stopped = rec.trackMoved && !practice_->playing();
            // The loop's end heard, or (between two ticks) the repeat begun.
            const bool loopDone = rec.loopEndMs && rec.trackMoved &&
                                  (heard >= *rec.loopEndMs - kTickMs || heard + 200 < rec.lastHeardMs);
            rec.lastHeardMs = std::max(rec.lastHeardMs, heard);
            if (stopped || loopDone) {
                if (loopDone)
                    practice_->pause();
                stopRecording();
            }
            if (!rec.journalTimed && rec.heard.size() >= kHeardReadings) {
                rec.journalTimed = true;
                if (const auto heardFrom =
                        practice::heardAtNs(rec.heard, rec.fromMs, rec.take.speedPercent)) {
                    SongTake timed = rec.take;
                    timed.startMs = practice::takeStartMs(recorder_.firstFrameTimeNs(), *heardFrom,
                                                          rec.fromMs, timed.speedPercent, latencyMs_);
                    writeText(rec.journal, practice::journalText({rec.songId, timed}));
                }
            }
        }
        if (recordedMs() / 1000 != shownSecond_) {
            shownSecond_ = recordedMs() / 1000;
            emit recordingTimeChanged();
        }
    }
    if (calibration_) {
        Calibration& cal = *calibration_;
        const std::int64_t pos = cal.output->heardMs(*cal.player);
        if (cal.heard.size() < kHeardReadings && pos > 0)
            cal.heard.push_back({now, pos});
        if (cal.player->ended() && cal.endedAtNs == 0)
            cal.endedAtNs = now;
        // The last click has had time to come back.
        if (cal.endedAtNs != 0 && now - cal.endedAtNs > 400'000'000)
            finishCalibration();
    }
    if (takePlaying_ && takePlayer_ && takeOutput_) {
        takePositionMs_ = std::max<std::int64_t>(0, takeOutput_->heardMs(*takePlayer_));
        emit takePositionChanged();
        if (takePlayer_->ended())
            stopTake();
    }
    dropStoredJournals();
    if (!recording_ && !calibration_ && !takePlaying_ && journalsToDrop_.empty())
        ticker_.stop();
}

void TakesController::recorderStopped(bool refused, bool deviceFailed) {
    if (!recording_)
        return;
    std::unique_ptr<Recording> rec = std::move(recording_);
    if (rec->withTrack && practice_->playing())
        practice_->pause();
    const TakeOutcome& outcome = *rec->outcome;
    SongTake take = rec->take;
    take.durationMs = msOfFrames(outcome.frames);
    if (rec->withTrack) {
        if (const auto heardFrom = practice::heardAtNs(rec->heard, rec->fromMs, take.speedPercent))
            take.startMs = practice::takeStartMs(recorder_.firstFrameTimeNs(), *heardFrom, rec->fromMs,
                                                 take.speedPercent, latencyMs_);
    }
    std::error_code gone;
    if (take.durationMs <= 0) {
        std::filesystem::remove(rec->file, gone);
        std::filesystem::remove(rec->journal, gone);
    } else if (auto next = practice::addTake(state_->library(), rec->songId, take, state_->now())) {
        state_->commit(std::move(*next));
        journalsToDrop_.push_back(rec->journal);
        dropStoredJournals();
        if (!journalsToDrop_.empty())
            ticker_.start();
    }
    if (outcome.status == audio::TakeWriteResult::DiskFull)
        setMessage(QStringLiteral("录音已保存到磁盘写满前的位置"));
    else if (outcome.status == audio::TakeWriteResult::Failed)
        setMessage(QStringLiteral("录音无法写入：") + QString::fromStdString(outcome.error));
    else if (deviceFailed)
        setMessage(QStringLiteral("麦克风已断开，录音已保存"));
    (void)refused;
    emit recordingChanged();
    emit recordingTimeChanged();
    emit canRecordChanged();
    emit shownChanged();
    emit takesChanged();
    // The take just sung is the one the singer looks at next.
    if (take.durationMs > 0)
        selectTake(QString::fromStdString(take.file));
}

void TakesController::dropStoredJournals() {
    if (journalsToDrop_.empty() || !state_->storeKeeper().allStored())
        return;
    std::error_code gone;
    for (const auto& journal : journalsToDrop_)
        std::filesystem::remove(journal, gone);
    journalsToDrop_.clear();
}

void TakesController::recoverAndClean() {
    const std::filesystem::path folder = takesFolder();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    LibraryState library = state_->library();
    bool changed = false;
    for (const std::string& name : names) {
        const auto takeFile = practice::takeFileOfJournal(name);
        if (!takeFile)
            continue;
        QFile journalFile(QString::fromStdString((folder / name).string()));
        std::optional<practice::PendingTake> pending;
        if (journalFile.open(QIODevice::ReadOnly))
            pending = practice::parseJournal(journalFile.readAll().toStdString());
        journalFile.close();
        std::error_code gone;
        if (pending && pending->take.file == *takeFile) {
            const audio::RecoveredTake recovered = AudioModule::recoverTake((folder / *takeFile).string());
            SongTake take = pending->take;
            take.durationMs = recovered.ok ? recovered.durationMs : 0;
            if (auto next = practice::withRecoveredTake(library, pending->songId, take)) {
                library = std::move(*next);
                changed = true;
                qCInfo(lcAudio).noquote()
                    << "kept the readable part of an interrupted take:" << QString::fromStdString(*takeFile);
            }
        }
        std::filesystem::remove(folder / name, gone);
    }
    if (changed) {
        state_->keepSetting(library);
        emit takesChanged();
        emit shownChanged();
    }
    // Leftovers: takes deleted in an earlier run, and the files of journals that kept nothing.
    names.clear();
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    for (const std::string& name : practice::unreferencedTakeFiles(names, state_->library())) {
        std::error_code gone;
        std::filesystem::remove(folder / name, gone);
    }
}

// --- playing a take ---

void TakesController::selectTake(const QString& file) {
    if (file.toStdString() == selected_)
        return;
    stopTake();
    selected_ = file.toStdString();
    curve_.clear();
    emit selectionChanged();
    emit curveChanged();
    readCurve();
}

void TakesController::readCurve() {
    if (!selectedTake())
        return;
    const int request = ++curveRequest_;
    auto* watcher = new QFutureWatcher<std::vector<SungPitch>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, request] {
        std::vector<SungPitch> curve = watcher->future().takeResult();
        watcher->deleteLater();
        if (request != curveRequest_)
            return;
        curve_ = std::move(curve);
        emit curveChanged();
    });
    watcher->setFuture(QtConcurrent::run([path = (takesFolder() / selected_).string()] {
        std::vector<SungPitch> out;
        std::vector<audio::PitchPoint> points;
        std::string error;
        if (!AudioModule::takePitchCurve(path, points, &error)) {
            qCWarning(lcAudio).noquote() << "cannot read the take's pitch:" << QString::fromStdString(error);
            return out;
        }
        out.reserve(points.size());
        for (const audio::PitchPoint& p : points)
            out.push_back({msOfFrames(p.frame), p.hz});
        return out;
    }));
}

void TakesController::toggleTake() {
    if (takePlaying_)
        stopTake();
    else
        playTake(0);
}

void TakesController::playTake(int atMs) {
    const SongTake* take = selectedTake();
    if (!take || recording_ || calibration_)
        return;
    stopTake();
    if (!takePlayer_ || !takeOutput_) {
        if (!PracticeOutput::deviceAvailable()) {
            setMessage(QStringLiteral("没有可用的音频输出设备"));
            return;
        }
        takePlayer_ = AudioModule::newPlayer(PracticeOutput::kSampleRate, PracticeOutput::kChannels);
        if (!takePlayer_) {
            setMessage(AudioModule::why());
            return;
        }
        if (const auto error = takePlayer_->open((takesFolder() / take->file).string())) {
            takePlayer_.reset();
            setMessage(QStringLiteral("无法打开录音：") + QString::fromStdString(*error));
            return;
        }
        takeOutput_ = std::make_unique<PracticeOutput>();
    }
    const std::int64_t from = std::clamp<std::int64_t>(atMs, 0, take->durationMs);
    takePlayer_->seek(from);
    takePlayer_->start();
    takeOutput_->setVolume(static_cast<float>(takeVolume_));
    takeWithTrack_ = withTrack_ && practice_->hasRecording() && practice_->ready();
    if (takeWithTrack_) {
        // The track from where the take's `from` was sung, at the speed and key it was sung to.
        const std::int64_t trackMs = take->startMs + from * take->speedPercent / 100;
        practice_->setTrackVolume(static_cast<float>(trackVolume_));
        const std::int64_t leadMs = trackMs < 0 ? -trackMs * 100 / take->speedPercent : 0;
        takeWithTrack_ = practice_->playFor(std::max<std::int64_t>(trackMs, 0), static_cast<int>(leadMs),
                                            std::pair{take->speedPercent, take->semitones});
    }
    if (!takeOutput_->play(*takePlayer_)) {
        takePlayer_->stop();
        if (takeWithTrack_)
            practice_->pause();
        setMessage(QStringLiteral("没有可用的音频输出设备"));
        return;
    }
    takePlaying_ = true;
    takePositionMs_ = from;
    ticker_.start();
    emit takePlayingChanged();
    emit takePositionChanged();
}

void TakesController::stopTake() {
    if (!takePlaying_)
        return;
    takePlaying_ = false;
    if (takeOutput_)
        takeOutput_->stop();
    if (takePlayer_)
        takePlayer_->stop();
    if (takeWithTrack_) {
        practice_->pause();
        practice_->setTrackVolume(1.0f);
    }
    takeWithTrack_ = false;
    emit takePlayingChanged();
}

void TakesController::closeTakePlayer() {
    stopTake();
    takeOutput_.reset();
    takePlayer_.reset();
}

void TakesController::setWithTrack(bool on) {
    if (on == withTrack_)
        return;
    withTrack_ = on;
    emit mixChanged();
}

void TakesController::setTrackVolume(double volume) {
    volume = std::clamp(volume, 0.0, 1.0);
    if (volume == trackVolume_)
        return;
    trackVolume_ = volume;
    if (takeWithTrack_)
        practice_->setTrackVolume(static_cast<float>(volume));
    emit mixChanged();
}

void TakesController::setTakeVolume(double volume) {
    volume = std::clamp(volume, 0.0, 1.0);
    if (volume == takeVolume_)
        return;
    takeVolume_ = volume;
    if (takeOutput_)
        takeOutput_->setVolume(static_cast<float>(volume));
    emit mixChanged();
}

void TakesController::deleteTake(const QString& file) {
    const std::string name = file.toStdString();
    if (name == selected_)
        closeTakePlayer();
    if (auto next = practice::deleteTake(state_->library(), state_->active().id, name, state_->now())) {
        state_->commit(std::move(*next));
        if (name == selected_) {
            selected_.clear();
            curve_.clear();
            emit selectionChanged();
            emit curveChanged();
        }
    }
}

// --- the round trip ---

std::filesystem::path TakesController::machineFile() const {
    return state_->storeKeeper().storeFolder() / "machine.json";
}

void TakesController::loadLatency() {
    QFile file(QString::fromStdString(machineFile().string()));
    if (!file.open(QIODevice::ReadOnly))
        return;
    if (const auto ms = practice::latencyOfMachineFile(file.readAll().toStdString()))
        latencyMs_ = *ms;
}

void TakesController::setLatencyMs(int ms) {
    const std::int64_t clamped = std::clamp<std::int64_t>(ms, 0, practice::kMaxLatencyMs);
    const bool changed = clamped != latencyMs_;
    latencyMs_ = clamped;
    // Written even when unchanged: a measured figure is this machine's from now on.
    writeText(machineFile(), practice::machineFileText(latencyMs_));
    if (changed)
        emit latencyChanged();
}

void TakesController::calibrate() {
    if (calibration_ || recording_)
        return;
    learnMicrophones();
    if (!microphone_) {
        setMessage(QStringLiteral("没有可用的麦克风"));
        return;
    }
    stopTake();
    practice_->pause();
    auto cal = std::make_unique<Calibration>();
    std::error_code made;
    std::filesystem::create_directories(takesFolder(), made);
    cal->clicks = takesFolder() / "calibration-clicks.wav";
    if (!writeMonoWav(cal->clicks, practice::calibrationClicks(PracticeOutput::kSampleRate),
                      PracticeOutput::kSampleRate)) {
        setMessage(QStringLiteral("无法校准：无法写入 ") + QString::fromStdString(takesFolder().string()));
        return;
    }
    cal->player = AudioModule::newPlayer(PracticeOutput::kSampleRate, PracticeOutput::kChannels);
    if (!cal->player || cal->player->open(cal->clicks.string())) {
        setMessage(QStringLiteral("无法校准：") + AudioModule::why());
        std::filesystem::remove(cal->clicks, made);
        return;
    }
    cal->output = std::make_unique<PracticeOutput>();
    if (!recorder_.start(std::make_unique<MemoryConsumer>(cal->samples))) {
        std::filesystem::remove(cal->clicks, made);
        setMessage(QStringLiteral("没有可用的麦克风"));
        return;
    }
    cal->player->start();
    if (!cal->output->play(*cal->player)) {
        recorder_.stop();
        std::filesystem::remove(cal->clicks, made);
        setMessage(QStringLiteral("没有可用的音频输出设备"));
        return;
    }
    setMessage({});
    calibration_ = std::move(cal);
    ticker_.start();
    emit calibratingChanged();
    emit canRecordChanged();
}

void TakesController::finishCalibration() {
    std::unique_ptr<Calibration> cal = std::move(calibration_);
    cal->output->stop();
    cal->player->stop();
    recorder_.stopAndWait();
    std::error_code gone;
    std::filesystem::remove(cal->clicks, gone);
    const auto heardStart = practice::heardAtNs(cal->heard, 0, 100);
    const auto trip =
        heardStart ? practice::roundTripMs(*cal->samples, kRate, recorder_.firstFrameTimeNs(), *heardStart)
                   : std::nullopt;
    if (trip) {
        setLatencyMs(static_cast<int>(*trip));
        setMessage(QStringLiteral("往返延迟 %1 毫秒").arg(*trip));
    } else {
        setMessage(QStringLiteral("没有听到校准的咔嗒声：请把麦克风靠近扬声器，或凭耳朵调整延迟"));
    }
    emit calibratingChanged();
    emit canRecordChanged();
}

} // namespace cantiva
