// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Hears what the test server's speakers play: parecord on the null sink's monitor, in the sound
// tests' format, the samples kept in memory as they come. The monitor gives frames all the time
// (silence when nothing plays), so a count of frames is a clock: frame n came n / kSoundRate
// seconds after the first one.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <chrono>
#include <vector>

namespace cantiva::testing {

class MonitorRecorder final : public QObject {
public:
    explicit MonitorRecorder(QString source = QStringLiteral("cantiva_test.monitor"));
    ~MonitorRecorder() override;

    // Starts parecord and waits for its first frames: from then on the recording runs. False, with
    // problem(), when parecord does not start or ends before it records.
    bool start();
    // Runs the event loop until `total` frames have come (true) or parecord has ended (false).
    bool waitForFrames(qint64 total);
    // Records `span` more of sound (as frames of the monitor, not as time waited).
    bool recordFor(std::chrono::milliseconds span);
    // Ends parecord; what was recorded stays.
    void stop();

    qint64 frames() const { return static_cast<qint64>(samples_.size()) / channels_; }
    const std::vector<float>& samples() const { return samples_; } // interleaved
    std::vector<float> channel(int index) const;
    // When frame `frame` was at the monitor, on the steady clock: frames come in chunks, each no
    // sooner than its last frame was played, so the chunk that came soonest after its frames places
    // them all (the rest of the delay is parecord's, at most its 10 ms latency). Valid once frames
    // have come.
    std::chrono::steady_clock::time_point timeOfFrame(qint64 frame) const;
    // Why recording failed: how parecord ended and what it wrote on standard error.
    QString problem() const;

private:
    void takeOutput();

    QString source_;
    int channels_;
    QProcess parecord_;
    QByteArray partial_; // the start of a sample cut by a read
    QByteArray errors_;
    std::vector<float> samples_;
    // The earliest arrival of a chunk less the frames recorded up to its end: frame 0's time.
    std::chrono::steady_clock::time_point firstFrameAt_ = std::chrono::steady_clock::time_point::max();
};

} // namespace cantiva::testing
