// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Practising with the track: the active song's recording (attached, replaced, detached), its
// transport (play, seek, speed, key, loop) and the line times (the current line while playing,
// the sync run that times untimed lines). Attaching and timing are library changes made through
// AppState; playing, seeking, speed and key are not undo steps (speed, key and the loop are kept
// with the song all the same, so they come back on the next start).
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/audio/audio_files.hpp"
#include "app/audio/audio_module.hpp"
#include "core/library/song_practice.hpp"
#include "core/practice/current_line.hpp"
#include "core/practice/sync_run.hpp"

namespace cantiva {

class AppState;
class PracticeOutput;

class PracticeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The active song has a recording (the transport shows).
    Q_PROPERTY(bool hasRecording READ hasRecording NOTIFY recordingChanged)
    Q_PROPERTY(QString recordingName READ recordingName NOTIFY recordingChanged)
    // Its copied file is gone from the data folder: "音频文件缺失" and "重新选择…".
    Q_PROPERTY(bool recordingMissing READ recordingMissing NOTIFY recordingChanged)
    // No output device: "没有可用的音频输出设备", the transport disabled.
    Q_PROPERTY(bool outputAvailable READ outputAvailable NOTIFY outputAvailableChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(int positionMs READ positionMs NOTIFY positionChanged)
    Q_PROPERTY(int durationMs READ durationMs NOTIFY recordingChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY positionChanged)
    Q_PROPERTY(int speedPercent READ speedPercent NOTIFY settingsChanged)
    Q_PROPERTY(int semitones READ semitones NOTIFY settingsChanged)
    Q_PROPERTY(QString keyText READ keyText NOTIFY settingsChanged)
    Q_PROPERTY(bool looping READ looping NOTIFY settingsChanged)
    Q_PROPERTY(bool countIn READ countIn NOTIFY settingsChanged)
    Q_PROPERTY(int pointA READ pointA NOTIFY settingsChanged) // -1 when not set
    Q_PROPERTY(int pointB READ pointB NOTIFY settingsChanged)
    Q_PROPERTY(int loopStartMs READ loopStartMs NOTIFY settingsChanged) // -1 when not looping
    Q_PROPERTY(int loopEndMs READ loopEndMs NOTIFY settingsChanged)
    // The line being sung (-1: none): marked on the board while playing.
    Q_PROPERTY(int currentLine READ currentLine NOTIFY currentLineChanged)
    Q_PROPERTY(bool hasLineTimes READ hasLineTimes NOTIFY lineTimesChanged)
    // The sync run ("打点"): the line the next stamp times.
    Q_PROPERTY(bool syncing READ syncing NOTIFY syncChanged)
    Q_PROPERTY(int syncLine READ syncLine NOTIFY syncChanged)
    Q_PROPERTY(QString syncLineText READ syncLineText NOTIFY syncChanged)

public:
    explicit PracticeController(AppState* state, QObject* parent = nullptr);
    ~PracticeController() override;
    static PracticeController* create(QQmlEngine*, QJSEngine*);

    bool hasRecording() const;
    QString recordingName() const;
    bool recordingMissing() const { return missing_; }
    bool outputAvailable() const { return outputAvailable_; }
    bool playing() const { return playing_; }
    // The recording is open and plays at once when asked (it is opened on a worker thread).
    bool ready() const { return engine_ != nullptr; }
    int positionMs() const { return static_cast<int>(positionMs_); }
    int durationMs() const;
    QString timeText() const;
    int speedPercent() const;
    int semitones() const;
    QString keyText() const;
    bool looping() const;
    bool countIn() const;
    int pointA() const;
    int pointB() const;
    int loopStartMs() const;
    int loopEndMs() const;
    int currentLine() const { return currentLine_; }
    bool hasLineTimes() const;
    bool syncing() const { return sync_.has_value(); }
    int syncLine() const;
    QString syncLineText() const;

    // "添加音频…" / "更换音频…" / "重新选择…": a file dialog, then the file is attached.
    Q_INVOKABLE void chooseRecording();
    // "移除音频".
    Q_INVOKABLE void detachRecording();
    // An audio file dropped on the window goes to the active song; true when one was taken.
    Q_INVOKABLE bool attachDropped(const QList<QUrl>& urls);
    void attachFile(const QString& path);

    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void seekTo(int ms);
    Q_INVOKABLE void skip(int deltaMs);
    Q_INVOKABLE void stepSpeed(int steps);
    Q_INVOKABLE void stepKey(int steps);
    // "循环": the span of the selected lines, or A to B; again to stop looping.
    Q_INVOKABLE void toggleLoop();
    Q_INVOKABLE void setPointA();
    Q_INVOKABLE void setPointB();
    Q_INVOKABLE void setCountIn(bool on);
    // Ctrl+click on a line of the board: to its time, when it has one.
    Q_INVOKABLE bool seekToLine(int line);

    Q_INVOKABLE void startSync();
    Q_INVOKABLE void stampLine();            // Enter or "下一行"
    Q_INVOKABLE void stepBackLine();         // Backspace
    Q_INVOKABLE void nudgeLine(int deltaMs); // the sync line's time, ±100 ms
    Q_INVOKABLE void finishSync();

    // Files in audio/ that no song refers to go; called once the store was read successfully.
    void removeUnreferencedAudio();

    // For the takes (TakesController). What is heard now, playing or not.
    std::int64_t heardMs() const { return playing_ ? heardPositionMs() : positionMs_; }
    // Where a take recorded now begins in the track: the loop's start while looping, else here.
    std::int64_t takeFromMs() const;
    // Plays from `fromMs` after `leadInMs` of silence (the count-in before a take), at `speedKey`
    // (a take's own speed and key) rather than the song's when given: these hold until the
    // next pause. False when the track cannot play now (not open, no device).
    bool playFor(std::int64_t fromMs, int leadInMs, std::optional<std::pair<int, int>> speedKey = {});
    // The track's share of what is heard beside a take, 0..1; 1 otherwise.
    void setTrackVolume(float volume);

signals:
    // ready() changed: the recording was opened or closed.
    void readyChanged();
    void recordingChanged();
    void outputAvailableChanged();
    void playingChanged();
    void positionChanged();
    void settingsChanged();
    void currentLineChanged();
    void lineTimesChanged();
    void syncChanged();

private:
    void activeSongChanged();
    void openEngine();
    void closeEngine();
    void tick();
    void applySettingsToEngine();
    void setPlaying(bool playing);
    bool startOutput(int leadInFrames);
    void updateCurrentLine();
    // What is heard now: the engine's position less what the device has not played yet.
    std::int64_t heardPositionMs() const;
    // Speed, key and loop of the active song: written with it, not an undo step.
    void changeSettings(const std::function<void(PracticeSettings&)>& change);

    AppState* state_;
    AudioFiles files_;
    std::unique_ptr<PracticeOutput> output_;
    struct OpenedPlayer {
        AudioModule::Player player;
        QString error;
    };
    AudioModule::Player engine_;
    int openRequest_ = 0;
    bool opening_ = false;
    bool playWhenOpen_ = false;
    std::string engineSongId_;
    QString engineFile_;
    QTimer ticker_;
    bool outputAvailable_ = true;
    bool missing_ = false;
    bool playing_ = false;
    std::int64_t positionMs_ = 0;
    int currentLine_ = -1;
    int pointA_ = -1; // set for the run, until a loop is made of them
    int pointB_ = -1;
    bool countInWithoutLoop_ = true; // the pause a loop made now starts with
    bool ownSpeedKey_ = false;       // the engine plays at a take's speed and key, until a pause
    std::optional<practice::SyncRun> sync_;
    std::optional<PracticeSettings> shownSettings_; // the active song's, as last told to the views
    LineTimes timedFrom_;                           // the times timedLines_ was made from
    practice::TimedLines timedLines_;
};

} // namespace cantiva
