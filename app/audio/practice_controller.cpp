// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/audio/practice_controller.hpp"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QJSEngine>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

#include "app/audio/audio_module.hpp"
#include "app/audio/practice_output.hpp"
#include "app/state/app_state.hpp"
#include "core/editor/char_keys.hpp"
#include "core/practice/audio_files.hpp"
#include "core/practice/loop_span.hpp"
#include "core/practice/lyrics_lines.hpp"
#include "core/practice/practice_ops.hpp"
#include "core/practice/practice_steps.hpp"
#include "qtcore/log_categories.hpp"
#include "qtcore/shown_text.hpp"

namespace cantiva {

namespace {

constexpr int kTickMs = 15; // the position and the current line, while playing

const PracticeSettings& settingsOf(const Song& song) {
    static const PracticeSettings none;
    return song.practice ? *song.practice : none;
}

QStringList audioSuffixes() {
    return {QStringLiteral("mp3"), QStringLiteral("m4a"),  QStringLiteral("aac"), QStringLiteral("flac"),
            QStringLiteral("ogg"), QStringLiteral("opus"), QStringLiteral("wav")};
}

} // namespace

PracticeController::PracticeController(AppState* state, QObject* parent)
    : QObject(parent), state_(state),
      files_(AudioFiles::besideStore(state->storeKeeper().storeFolder() / "library.db")) {
    ticker_.setInterval(kTickMs);
    ticker_.setTimerType(Qt::PreciseTimer);
    connect(&ticker_, &QTimer::timeout, this, &PracticeController::tick);
    connect(state_, &AppState::activeSongChanged, this, &PracticeController::activeSongChanged);
    state_->whenLoaded([this] {
        if (state_->storeKeeper().storeRead())
            removeUnreferencedAudio();
    });
    activeSongChanged();
}

PracticeController::~PracticeController() {
    closeEngine();
}

PracticeController* PracticeController::create(QQmlEngine*, QJSEngine*) {
    return new PracticeController(AppState::instance());
}

bool PracticeController::hasRecording() const {
    return state_->active().audio.has_value();
}

QString PracticeController::recordingName() const {
    const auto& audio = state_->active().audio;
    return audio ? shownText(audio->name) : QString();
}

int PracticeController::durationMs() const {
    const auto& audio = state_->active().audio;
    return audio ? static_cast<int>(audio->durationMs) : 0;
}

QString PracticeController::timeText() const {
    return QString::fromStdString(practice::positionText(positionMs_, durationMs()));
}

int PracticeController::speedPercent() const {
    return settingsOf(state_->active()).speedPercent;
}

int PracticeController::semitones() const {
    return settingsOf(state_->active()).semitones;
}

QString PracticeController::keyText() const {
    return QString::fromStdString(practice::keyLabel(semitones()));
}

bool PracticeController::looping() const {
    return settingsOf(state_->active()).loop.has_value();
}

bool PracticeController::countIn() const {
    const auto& loop = settingsOf(state_->active()).loop;
    return loop ? loop->countIn : countInWithoutLoop_;
}

// A loop's ends are its points; without a loop, the points set in this run.
int PracticeController::pointA() const {
    const auto& loop = settingsOf(state_->active()).loop;
    return loop ? static_cast<int>(loop->startMs) : pointA_;
}

int PracticeController::pointB() const {
    const auto& loop = settingsOf(state_->active()).loop;
    return loop ? static_cast<int>(loop->endMs) : pointB_;
}

int PracticeController::loopStartMs() const {
    const auto& loop = settingsOf(state_->active()).loop;
    return loop ? static_cast<int>(loop->startMs) : -1;
}

int PracticeController::loopEndMs() const {
    const auto& loop = settingsOf(state_->active()).loop;
    return loop ? static_cast<int>(loop->endMs) : -1;
}

bool PracticeController::hasLineTimes() const {
    return !timedLines_.empty();
}

int PracticeController::syncLine() const {
    return sync_ ? static_cast<int>(sync_->line()) : -1;
}

QString PracticeController::syncLineText() const {
    if (!sync_)
        return {};
    const auto lines = practice::lyricsLines(state_->active().lyrics);
    const std::size_t line = sync_->line();
    return line < lines.size() ? shownText(lines[line]) : QString();
}

// --- the recording ---

void PracticeController::chooseRecording() {
    const QList<FileFilter> filters{{QStringLiteral("音频文件"), audioSuffixes()}};
    state_->dialogs().requestOpenFiles(QStringLiteral("添加音频"), filters, [this](const QStringList& paths) {
        if (!paths.isEmpty())
            attachFile(paths.front());
    });
}

bool PracticeController::attachDropped(const QList<QUrl>& urls) {
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (audioSuffixes().contains(QFileInfo(path).suffix().toLower())) {
            state_->finishLoading();
            attachFile(path);
            return true;
        }
    }
    return false;
}

void PracticeController::attachFile(const QString& path) {
    const audio::AudioProbe probe = AudioModule::probe(path.toStdString());
    if (!probe.ok) {
        state_->dialogs().showMessage(QStringLiteral("无法打开音频：") + QString::fromStdString(probe.error));
        return;
    }
    const AudioFiles::Copied copied = files_.copyIn(path);
    if (!copied.error.isEmpty()) {
        state_->dialogs().showMessage(QStringLiteral("无法打开音频：") + copied.error);
        return;
    }
    SongAudio audio;
    audio.file = copied.storedName.toStdString();
    audio.name = QFileInfo(path).fileName().toStdString();
    audio.durationMs = probe.durationMs;
    const std::string songId = state_->active().id;
    state_->commit(updateSong(
        state_->library(), songId,
        [&](Song s) {
            s.audio = audio;
            return s;
        },
        state_->now()));
}

void PracticeController::detachRecording() {
    if (!hasRecording())
        return;
    pause();
    const std::string songId = state_->active().id;
    state_->commit(updateSong(
        state_->library(), songId,
        [](Song s) {
            s.audio.reset();
            return s;
        },
        state_->now()));
}

void PracticeController::removeUnreferencedAudio() {
    const QStringList present = files_.names();
    if (present.isEmpty())
        return;
    std::vector<std::string> names;
    for (const QString& n : present)
        names.push_back(n.toStdString());
    QStringList gone;
    for (const std::string& n : practice::unreferencedAudioFiles(names, state_->library()))
        gone << QString::fromStdString(n);
    files_.remove(gone);
}

// --- the engine follows the active song ---

void PracticeController::activeSongChanged() {
    const Song& song = state_->active();
    const QString file = song.audio ? QString::fromStdString(song.audio->file) : QString();
    // A copy that was missing and is there again (chosen anew) is opened like another file.
    const bool foundAgain = missing_ && song.audio && files_.exists(file);
    if (song.id != engineSongId_ || file != engineFile_ || foundAgain) {
        if (sync_)
            finishSync();
        closeEngine();
        engineSongId_ = song.id;
        engineFile_ = file;
        pointA_ = pointB_ = -1;
        positionMs_ = 0;
        missing_ = song.audio && !files_.exists(file);
        if (song.audio && !missing_)
            openEngine();
        emit recordingChanged();
        emit positionChanged();
        shownSettings_ = song.practice;
        emit settingsChanged();
    } else if (song.practice != shownSettings_) {
        // Only when they changed: a keystroke in the lyrics comes here too.
        shownSettings_ = song.practice;
        applySettingsToEngine();
        emit settingsChanged();
    }
    if (song.lineTimes != timedFrom_) {
        timedFrom_ = song.lineTimes;
        timedLines_ = practice::TimedLines(timedFrom_);
        emit lineTimesChanged();
    }
    updateCurrentLine();
}

// The module, the player and the file are opened on a worker thread, so that making a song with a
// recording active costs the window nothing; a press of play meanwhile plays once it is open.
void PracticeController::openEngine() {
    const auto path = files_.pathOf(engineFile_);
    if (!path)
        return;
    if (!output_) {
        outputAvailable_ = PracticeOutput::deviceAvailable();
        emit outputAvailableChanged();
        if (!outputAvailable_)
            return;
        output_ = std::make_unique<PracticeOutput>();
        connect(output_.get(), &PracticeOutput::failed, this, [this] { setPlaying(false); });
    }
    const int request = ++openRequest_;
    opening_ = true;
    auto* watcher = new QFutureWatcher<OpenedPlayer>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, request] {
        OpenedPlayer opened = watcher->future().takeResult();
        watcher->deleteLater();
        if (request != openRequest_)
            return; // another song, or the same one reopened, since
        opening_ = false;
        if (!opened.player) {
            qCWarning(lcAudio).noquote() << "cannot open the recording:" << opened.error;
            missing_ = true;
            playWhenOpen_ = false;
            emit recordingChanged();
            return;
        }
        engine_ = std::move(opened.player);
        emit readyChanged();
        applySettingsToEngine();
        if (positionMs_ > 0)
            engine_->seek(positionMs_);
        if (std::exchange(playWhenOpen_, false))
            togglePlay();
    });
    watcher->setFuture(QtConcurrent::run([file = path->toStdString()] {
        OpenedPlayer opened;
        opened.player = AudioModule::newPlayer(PracticeOutput::kSampleRate, PracticeOutput::kChannels);
        if (!opened.player) {
            opened.error = AudioModule::why();
        } else if (const auto error = opened.player->open(file)) {
            opened.error = QString::fromStdString(*error);
            opened.player.reset();
        }
        return opened;
    }));
}

void PracticeController::closeEngine() {
    ++openRequest_; // an opening under way is for a song no longer shown
    opening_ = false;
    playWhenOpen_ = false;
    setPlaying(false);
    if (output_)
        output_->stop();
    if (engine_) {
        engine_->stop();
        engine_.reset();
        emit readyChanged();
    }
}

void PracticeController::applySettingsToEngine() {
    if (!engine_)
        return;
    const PracticeSettings& s = settingsOf(state_->active());
    engine_->setSpeedPercent(s.speedPercent);
    engine_->setSemitones(s.semitones);
    if (s.loop) {
        engine_->setCountInMs(s.loop->countIn ? static_cast<int>(kCountInMs) : 0);
        engine_->setLoop(audio::LoopSpan{s.loop->startMs, s.loop->endMs});
    } else {
        engine_->setLoop(std::nullopt);
    }
}

// --- the transport ---

void PracticeController::setPlaying(bool playing) {
    if (playing == playing_)
        return;
    playing_ = playing;
    if (playing)
        ticker_.start();
    else
        ticker_.stop();
    emit playingChanged();
}

void PracticeController::togglePlay() {
    if (!engine_ || !output_) {
        if (hasRecording() && !missing_ && !engine_ && !opening_)
            openEngine();
        if (opening_)
            playWhenOpen_ = !playWhenOpen_;
        return;
    }
    if (playing_) {
        pause();
        return;
    }
    if (engine_->ended())
        engine_->seek(0);
    startOutput(0);
}

bool PracticeController::startOutput(int leadInFrames) {
    engine_->start();
    if (!output_->play(*engine_, leadInFrames)) {
        engine_->stop();
        outputAvailable_ = false;
        emit outputAvailableChanged();
        return false;
    }
    setPlaying(true);
    return true;
}

std::int64_t PracticeController::takeFromMs() const {
    return looping() ? loopStartMs() : heardMs();
}

bool PracticeController::playFor(std::int64_t fromMs, int leadInMs,
                                 std::optional<std::pair<int, int>> speedKey) {
    if (!engine_ || !output_ || missing_)
        return false;
    pause();
    if (speedKey) {
        engine_->setSpeedPercent(speedKey->first);
        engine_->setSemitones(speedKey->second);
        ownSpeedKey_ = true;
    }
    positionMs_ = std::clamp<std::int64_t>(fromMs, 0, durationMs());
    engine_->seek(positionMs_);
    emit positionChanged();
    if (!startOutput(leadInMs * PracticeOutput::kSampleRate / 1000)) {
        if (std::exchange(ownSpeedKey_, false))
            applySettingsToEngine();
        return false;
    }
    return true;
}

void PracticeController::setTrackVolume(float volume) {
    // The output is there whenever the track is open (openEngine made it first).
    if (output_)
        output_->setVolume(volume);
}

void PracticeController::pause() {
    if (!playing_)
        return;
    positionMs_ = heardPositionMs();
    output_->stop();
    engine_->stop();
    engine_->seek(positionMs_);
    if (std::exchange(ownSpeedKey_, false))
        applySettingsToEngine();
    setPlaying(false);
    emit positionChanged();
}

std::int64_t PracticeController::heardPositionMs() const {
    if (!engine_)
        return positionMs_;
    const std::int64_t ms = output_ && playing_ ? output_->heardMs(*engine_) : engine_->positionMs();
    return std::clamp<std::int64_t>(ms, 0, durationMs());
}

void PracticeController::seekTo(int ms) {
    positionMs_ = std::clamp<std::int64_t>(ms, 0, durationMs());
    if (engine_)
        engine_->seek(positionMs_);
    emit positionChanged();
    updateCurrentLine();
}

void PracticeController::skip(int deltaMs) {
    seekTo(static_cast<int>(heardMs() + deltaMs));
}

void PracticeController::tick() {
    if (!engine_)
        return;
    const std::int64_t ms = heardPositionMs();
    if (ms != positionMs_) {
        positionMs_ = ms;
        emit positionChanged();
        updateCurrentLine();
    }
    if (engine_->ended() && playing_) {
        output_->stop();
        engine_->stop();
        setPlaying(false);
    }
}

void PracticeController::updateCurrentLine() {
    const auto found = hasRecording() ? timedLines_.currentLine(positionMs_) : std::nullopt;
    const int line = found ? static_cast<int>(*found) : -1;
    if (line != currentLine_) {
        currentLine_ = line;
        emit currentLineChanged();
    }
}

bool PracticeController::seekToLine(int line) {
    const auto& times = state_->active().lineTimes;
    if (line < 0 || static_cast<std::size_t>(line) >= times.size() || !times[static_cast<std::size_t>(line)])
        return false;
    seekTo(static_cast<int>(*times[static_cast<std::size_t>(line)]));
    return true;
}

// --- speed, key, loop: kept with the song, not undo steps ---

void PracticeController::changeSettings(const std::function<void(PracticeSettings&)>& change) {
    state_->finishLoading();
    if (!hasRecording())
        return;
    PracticeSettings next = settingsOf(state_->active());
    change(next);
    if (next == settingsOf(state_->active()))
        return;
    const std::string songId = state_->active().id;
    LibraryState library = state_->library();
    const int i = songIndex(library, songId);
    if (i < 0)
        return;
    Song& song = library.songs.edit(static_cast<std::size_t>(i));
    if (next == PracticeSettings{})
        song.practice.reset();
    else
        song.practice = next;
    state_->keepSetting(std::move(library));
}

void PracticeController::stepSpeed(int steps) {
    changeSettings([steps](PracticeSettings& s) {
        s.speedPercent = practice::steppedSpeedPercent(s.speedPercent, steps);
    });
}

void PracticeController::stepKey(int steps) {
    changeSettings(
        [steps](PracticeSettings& s) { s.semitones = practice::steppedSemitones(s.semitones, steps); });
}

void PracticeController::toggleLoop() {
    if (looping()) {
        changeSettings([](PracticeSettings& s) { s.loop.reset(); });
        return;
    }
    std::optional<practice::LoopSpan> span;
    if (pointA_ >= 0 && pointB_ > pointA_) {
        span = practice::LoopSpan{pointA_, pointB_};
    } else {
        std::vector<std::size_t> lines;
        for (const CharKey& key : state_->selection().selectedKeys) {
            const double line = parseCharKey(key).line;
            if (line >= 0 && line == std::floor(line))
                lines.push_back(static_cast<std::size_t>(line));
        }
        span = practice::loopSpanOfLines(lines, state_->active().lineTimes, durationMs());
    }
    if (!span) {
        state_->dialogs().showMessage(QStringLiteral("请先选择带时间的歌词行，或设置 A、B 两点"));
        return;
    }
    const bool gap = countIn();
    changeSettings([&](PracticeSettings& s) { s.loop = PracticeLoop{span->startMs, span->endMs, gap, {}}; });
    seekTo(static_cast<int>(span->startMs));
}

void PracticeController::setPointA() {
    if (looping())
        changeSettings([](PracticeSettings& s) { s.loop.reset(); });
    pointA_ = static_cast<int>(heardMs());
    if (pointB_ >= 0 && pointB_ <= pointA_)
        pointB_ = -1;
    emit settingsChanged();
}

void PracticeController::setPointB() {
    if (looping())
        return;
    const int at = static_cast<int>(heardMs());
    if (pointA_ >= 0 && at <= pointA_)
        return;
    pointB_ = at;
    emit settingsChanged();
    if (pointA_ >= 0 && !looping())
        toggleLoop();
}

void PracticeController::setCountIn(bool on) {
    countInWithoutLoop_ = on;
    changeSettings([on](PracticeSettings& s) {
        if (s.loop)
            s.loop->countIn = on;
    });
    emit settingsChanged();
}

// --- the sync run ---

void PracticeController::startSync() {
    if (!hasRecording() || sync_)
        return;
    const std::size_t lines = practice::lyricsLineCount(state_->active().lyrics);
    sync_.emplace(state_->active().lineTimes, lines,
                  currentLine_ < 0 ? 0 : static_cast<std::size_t>(currentLine_));
    emit syncChanged();
    if (!playing_)
        togglePlay();
}

void PracticeController::stampLine() {
    if (!sync_)
        return;
    sync_->stamp(heardMs());
    emit syncChanged();
    if (sync_->finished())
        finishSync();
}

void PracticeController::stepBackLine() {
    if (!sync_)
        return;
    sync_->back();
    emit syncChanged();
}

void PracticeController::nudgeLine(int deltaMs) {
    if (!sync_)
        return;
    // The line just timed: the one before the line the next stamp times.
    const std::size_t line = sync_->line() > 0 ? sync_->line() - 1 : 0;
    sync_->nudge(line, deltaMs);
    emit syncChanged();
}

void PracticeController::finishSync() {
    if (!sync_)
        return;
    LineTimes times = sync_->times();
    sync_.reset();
    emit syncChanged();
    if (auto next =
            practice::setLineTimes(state_->library(), state_->active().id, std::move(times), state_->now()))
        state_->commit(std::move(*next));
}

} // namespace cantiva
