// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The singer's takes of the active song: recording the microphone against the track ("录音",
// after the count-in, from here or the loop's start; a loop's take ends with the loop), the list
// of takes (played alone or with the track, deleted as an undo step), the sung pitch live while
// recording and as a curve per take, and the round trip that lines takes up with the track
// ("校准延迟", kept for this machine). The voice is written to disk and analysed, never played.
#pragma once

#include <QMediaDevices>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/audio/audio_module.hpp"
#include "app/audio/live_pitch.hpp"
#include "app/audio/take_recorder.hpp"
#include "core/library/song_takes.hpp"
#include "core/practice/take_timing.hpp"

namespace cantiva {

class AppState;
class PracticeController;
class PracticeOutput;

class TakesController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The transport shows for the takes too: the song has some, one is being recorded, or the
    // singer asked for recording ("录音…" beside the board's title).
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(bool microphoneAvailable READ microphoneAvailable NOTIFY microphoneChanged)
    Q_PROPERTY(bool recording READ recording NOTIFY recordingChanged)
    Q_PROPERTY(bool canRecord READ canRecord NOTIFY canRecordChanged)
    Q_PROPERTY(QString recordingTimeText READ recordingTimeText NOTIFY recordingTimeChanged)
    // Newest first: {file, label, number, startMs, durationMs}.
    Q_PROPERTY(QVariantList takes READ takes NOTIFY takesChanged)
    Q_PROPERTY(int takeCount READ takeCount NOTIFY takesChanged)
    Q_PROPERTY(bool panelOpen READ panelOpen NOTIFY panelChanged)
    Q_PROPERTY(QString selectedFile READ selectedFile NOTIFY selectionChanged)
    Q_PROPERTY(int selectedDurationMs READ selectedDurationMs NOTIFY selectionChanged)
    Q_PROPERTY(bool takePlaying READ takePlaying NOTIFY takePlayingChanged)
    Q_PROPERTY(int takePositionMs READ takePositionMs NOTIFY takePositionChanged)
    Q_PROPERTY(bool withTrack READ withTrack WRITE setWithTrack NOTIFY mixChanged)
    Q_PROPERTY(double trackVolume READ trackVolume WRITE setTrackVolume NOTIFY mixChanged)
    Q_PROPERTY(double takeVolume READ takeVolume WRITE setTakeVolume NOTIFY mixChanged)
    Q_PROPERTY(int latencyMs READ latencyMs WRITE setLatencyMs NOTIFY latencyChanged)
    Q_PROPERTY(bool calibrating READ calibrating NOTIFY calibratingChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)

public:
    explicit TakesController(AppState* state, PracticeController* practice, QObject* parent = nullptr);
    ~TakesController() override;
    static TakesController* create(QQmlEngine*, QJSEngine*);
    // The one the app made (for the pitch strip), or null.
    static TakesController* instance();

    bool shown() const;
    bool microphoneAvailable() const;
    bool recording() const { return recording_ != nullptr; }
    bool canRecord() const;
    QString recordingTimeText() const;
    QVariantList takes() const;
    int takeCount() const;
    bool panelOpen() const { return panelOpen_; }
    QString selectedFile() const { return QString::fromStdString(selected_); }
    int selectedDurationMs() const;
    bool takePlaying() const { return takePlaying_; }
    int takePositionMs() const { return static_cast<int>(takePositionMs_); }
    bool withTrack() const { return withTrack_; }
    void setWithTrack(bool on);
    double trackVolume() const { return trackVolume_; }
    void setTrackVolume(double volume);
    double takeVolume() const { return takeVolume_; }
    void setTakeVolume(double volume);
    int latencyMs() const { return static_cast<int>(latencyMs_); }
    void setLatencyMs(int ms);
    bool calibrating() const { return calibration_ != nullptr; }
    QString message() const { return message_; }

    Q_INVOKABLE void showRecording();
    // "录音" / "停止".
    Q_INVOKABLE void toggleRecord();
    Q_INVOKABLE void togglePanel();
    Q_INVOKABLE void selectTake(const QString& file);
    // Plays the selected take from `atMs` of it (with the track lined up, when withTrack).
    Q_INVOKABLE void playTake(int atMs = 0);
    Q_INVOKABLE void stopTake();
    Q_INVOKABLE void toggleTake();
    // "删除录音": an undo step; the file stays while the undo history may bring it back.
    Q_INVOKABLE void deleteTake(const QString& file);
    // "校准延迟": clicks through the speakers, recorded back.
    Q_INVOKABLE void calibrate();
    Q_INVOKABLE void clearMessage();

    // The selected take's pitch over its time (empty while it is being read), and where the
    // lyrics lines begin in it (ms of the take), for the curve.
    const std::vector<SungPitch>& selectedCurve() const { return curve_; }
    std::vector<std::int64_t> selectedLineMarks() const;
    LivePitch& livePitch() { return live_; }
    // The time of the take being recorded, in ms since its start.
    std::int64_t recordedMs() const;

    // Recovers the takes a kill cut short, then removes the take files nothing refers to; once,
    // after the store was read.
    void recoverAndClean();

    // For measuring only (the benchmarks time a press of "录音" to the first sample stored): told
    // of every block right after it was handed to the take's file, on the recording thread. One for
    // the process; nullptr (the default) for none. stored() must neither allocate nor wait.
    class StoredBlockObserver {
    public:
        virtual void stored(std::int64_t frames) noexcept = 0;

    protected:
        ~StoredBlockObserver() = default;
    };
    static void observeStoredBlocks(StoredBlockObserver* observer);

signals:
    void shownChanged();
    void microphoneChanged();
    void recordingChanged();
    void canRecordChanged();
    void recordingTimeChanged();
    void takesChanged();
    void panelChanged();
    void selectionChanged();
    void takePlayingChanged();
    void takePositionChanged();
    void mixChanged();
    void latencyChanged();
    void calibratingChanged();
    void messageChanged();
    // The selected take's curve was read.
    void curveChanged();

private:
    struct Recording;
    struct Calibration;
    class FileConsumer;
    class MemoryConsumer;

    void activeSongChanged();
    void startRecording();
    void stopRecording();
    void recorderStopped(bool refused, bool deviceFailed);
    void tick();
    void finishCalibration();
    void closeTakePlayer();
    void readCurve();
    void setMessage(const QString& text);
    void watchMicrophones() const;
    // The same, and the views told at once.
    void learnMicrophones();
    void updateMicrophone();
    const SongTake* selectedTake() const;
    std::filesystem::path takesFolder() const;
    std::filesystem::path machineFile() const;
    void loadLatency();
    void dropStoredJournals();

    AppState* state_;
    PracticeController* practice_;
    TakeRecorder recorder_;
    LivePitch live_;
    std::unique_ptr<Recording> recording_;
    std::unique_ptr<Calibration> calibration_;
    std::vector<std::filesystem::path> journalsToDrop_; // once the library holding their take is stored
    QTimer ticker_;
    mutable QMediaDevices* devices_ = nullptr; // made when takes are first wanted
    std::int64_t shownSecond_ = -1;            // of recordingTimeText
    mutable bool microphone_ = false;
    bool announced_ = false; // microphone_ told to the views
    bool asked_ = false;     // "录音…" was pressed for this song
    std::string songId_;
    std::vector<SongTake> shownTakes_; // the active song's, as last told to the views
    bool panelOpen_ = false;
    std::string selected_;
    std::vector<SungPitch> curve_;
    int curveRequest_ = 0;
    AudioModule::Player takePlayer_;
    std::unique_ptr<PracticeOutput> takeOutput_;
    bool takePlaying_ = false;
    bool takeWithTrack_ = false; // the playing take has the track beside it
    std::int64_t takePositionMs_ = 0;
    bool withTrack_ = true;
    double trackVolume_ = 0.8;
    double takeVolume_ = 1.0;
    std::int64_t latencyMs_ = 0;
    QString message_;
};

} // namespace cantiva
