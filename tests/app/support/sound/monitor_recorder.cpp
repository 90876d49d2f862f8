// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/sound/monitor_recorder.hpp"

#include <QEventLoop>
#include <algorithm>
#include <cstring>

#include "support/sound/sound_format.hpp"

namespace cantiva::testing {

namespace {
std::chrono::duration<double> framesAsTime(qint64 frames) {
    return std::chrono::duration<double>(static_cast<double>(frames) / kSoundRate);
}
} // namespace

MonitorRecorder::MonitorRecorder(QString source) : source_(std::move(source)), channels_(kSoundChannels) {
    connect(&parecord_, &QProcess::readyReadStandardOutput, this, &MonitorRecorder::takeOutput);
    connect(&parecord_, &QProcess::readyReadStandardError, this,
            [this] { errors_ += parecord_.readAllStandardError(); });
}

MonitorRecorder::~MonitorRecorder() {
    stop();
}

bool MonitorRecorder::start() {
    // A short capture latency: frames reach the test within about 10 ms of being played, and
    // little is left in the server's buffers when parecord is ended.
    parecord_.start(QStringLiteral("parecord"),
                    {QStringLiteral("--device=") + source_, QStringLiteral("--raw"),
                     QStringLiteral("--format=float32le"), QStringLiteral("--rate=%1").arg(kSoundRate),
                     QStringLiteral("--channels=%1").arg(channels_), QStringLiteral("--latency-msec=10"),
                     QStringLiteral("--client-name=cantiva-test-monitor")});
    if (!parecord_.waitForStarted(-1))
        return false;
    return waitForFrames(1);
}

bool MonitorRecorder::waitForFrames(qint64 total) {
    QEventLoop loop;
    const auto check = [&] {
        if (frames() >= total || parecord_.state() == QProcess::NotRunning)
            loop.quit();
    };
    const auto read =
        connect(&parecord_, &QProcess::readyReadStandardOutput, &loop, check, Qt::QueuedConnection);
    const auto ended = connect(&parecord_, &QProcess::finished, &loop, check, Qt::QueuedConnection);
    if (frames() < total && parecord_.state() != QProcess::NotRunning)
        loop.exec();
    disconnect(read);
    disconnect(ended);
    takeOutput();
    return frames() >= total;
}

bool MonitorRecorder::recordFor(std::chrono::milliseconds span) {
    return waitForFrames(frames() + soundFrames(span.count()));
}

void MonitorRecorder::stop() {
    if (parecord_.state() == QProcess::NotRunning)
        return;
    takeOutput();
    parecord_.terminate();
    parecord_.waitForFinished(-1);
    errors_ += parecord_.readAllStandardError();
}

std::vector<float> MonitorRecorder::channel(int index) const {
    std::vector<float> one;
    one.reserve(static_cast<std::size_t>(frames()));
    for (std::size_t i = static_cast<std::size_t>(index); i < samples_.size(); i += channels_)
        one.push_back(samples_[i]);
    return one;
}

QString MonitorRecorder::problem() const {
    QString text;
    if (parecord_.error() == QProcess::FailedToStart)
        text = QStringLiteral("parecord could not be started (Debian package pulseaudio-utils): ") +
               parecord_.errorString();
    else if (parecord_.state() == QProcess::NotRunning)
        text = QStringLiteral("parecord ended with status %1").arg(parecord_.exitCode());
    else
        text = QStringLiteral("parecord is recording");
    return text + QStringLiteral(" after %1 frames").arg(frames()) +
           (errors_.isEmpty() ? QString() : QStringLiteral(": ") + QString::fromLocal8Bit(errors_.trimmed()));
}

void MonitorRecorder::takeOutput() {
    partial_ += parecord_.readAllStandardOutput();
    const qsizetype whole = partial_.size() / qsizetype(sizeof(float));
    const std::size_t old = samples_.size();
    samples_.resize(old + static_cast<std::size_t>(whole));
    std::memcpy(samples_.data() + old, partial_.constData(), static_cast<std::size_t>(whole) * sizeof(float));
    partial_.remove(0, whole * qsizetype(sizeof(float)));
    if (whole > 0)
        firstFrameAt_ = std::min(
            firstFrameAt_,
            std::chrono::steady_clock::now() -
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(framesAsTime(frames())));
}

std::chrono::steady_clock::time_point MonitorRecorder::timeOfFrame(qint64 frame) const {
    return firstFrameAt_ +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(framesAsTime(frame));
}

} // namespace cantiva::testing
