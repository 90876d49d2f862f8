// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/audio/take_recorder.hpp"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>
#include <chrono>
#include <vector>

namespace cantiva {

namespace {
constexpr int kBytesPerFrame = static_cast<int>(sizeof(float));
// The device's buffer: small, as the pitch on screen may lag the voice by 45 ms at most.
constexpr int kBufferMs = 20;
// Blocks come with readyRead; the timer only catches a device that goes quiet about it.
constexpr int kPollMs = 5;
// The first sample's time is tightened over the first seconds only: later the two clocks' drift
// would show.
constexpr std::int64_t kTimingSpanFrames = 3 * TakeRecorder::kSampleRate;

QAudioFormat recordFormat() {
    QAudioFormat f;
    f.setSampleRate(TakeRecorder::kSampleRate);
    f.setChannelCount(1);
    f.setSampleFormat(QAudioFormat::Float);
    return f;
}
} // namespace

// Lives on the recording thread: the source is made, read and stopped there.
class TakeRecorder::Worker : public QObject {
public:
    explicit Worker(TakeRecorder& owner) : owner_(owner), poller_(new QTimer(this)) {
        poller_->setTimerType(Qt::PreciseTimer);
        poller_->setInterval(kPollMs);
        QObject::connect(poller_, &QTimer::timeout, this, [this] { read(); });
    }
    ~Worker() override { stop(false, false); }

    bool start(std::unique_ptr<Consumer> consumer) {
        stop(false, false);
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull()) {
            consumer->finished();
            return false;
        }
        consumer_ = std::move(consumer);
        owner_.frames_ = 0;
        owner_.firstFrameNs_ = 0;
        source_ = new QAudioSource(device, recordFormat(), this);
        source_->setBufferSize(TakeRecorder::kSampleRate * kBufferMs / 1000 * kBytesPerFrame);
        io_ = source_->start();
        if (!io_ || source_->error() != QAudio::NoError) {
            stop(false, false);
            return false;
        }
        buffer_.assign(1 << 14, 0.0f);
        QObject::connect(io_, &QIODevice::readyRead, this, [this] { read(); });
        poller_->start();
        return true;
    }

    // Ends the recording; told to the owner unless `quiet`.
    void stop(bool refused, bool failed, bool quiet = true) {
        poller_->stop();
        if (!source_)
            return;
        if (!refused && !failed)
            read();
        QAudioSource* source = std::exchange(source_, nullptr);
        source->stop();
        delete source;
        io_ = nullptr;
        if (consumer_) {
            consumer_->finished();
            consumer_.reset();
        }
        owner_.recording_ = false;
        if (!quiet)
            QMetaObject::invokeMethod(
                &owner_, [owner = &owner_, refused, failed] { emit owner->stopped(refused, failed); });
    }

private:
    void read() {
        if (!source_ || !io_)
            return;
        if (source_->error() != QAudio::NoError && source_->error() != QAudio::UnderrunError &&
            source_->error() != QAudio::OpenError) {
            stop(false, true, false);
            return;
        }
        for (;;) {
            const qint64 bytes = io_->read(reinterpret_cast<char*>(buffer_.data()),
                                           static_cast<qint64>(buffer_.size() * sizeof(float)) /
                                               kBytesPerFrame * kBytesPerFrame);
            if (bytes <= 0)
                return;
            const std::int64_t frames = bytes / kBytesPerFrame;
            const std::int64_t before = owner_.frames_.load(std::memory_order_relaxed);
            if (before < kTimingSpanFrames) {
                const std::int64_t first =
                    TakeRecorder::nowNs() - (before + frames) * 1'000'000'000LL / TakeRecorder::kSampleRate;
                const std::int64_t known = owner_.firstFrameNs_.load(std::memory_order_relaxed);
                if (known == 0 || first < known)
                    owner_.firstFrameNs_.store(first, std::memory_order_relaxed);
            }
            owner_.frames_.store(before + frames, std::memory_order_relaxed);
            if (!consumer_->recorded(buffer_.data(), frames)) {
                stop(true, false, false);
                return;
            }
        }
    }

    TakeRecorder& owner_;
    std::unique_ptr<Consumer> consumer_;
    QAudioSource* source_ = nullptr;
    QIODevice* io_ = nullptr;
    QTimer* poller_;
    std::vector<float> buffer_;
};

TakeRecorder::TakeRecorder(QObject* parent) : QObject(parent) {
    thread_.setObjectName(QStringLiteral("take recording"));
    worker_ = new Worker(*this);
    worker_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start(QThread::TimeCriticalPriority);
}

TakeRecorder::~TakeRecorder() {
    stopAndWait();
    thread_.quit();
    thread_.wait();
}

std::int64_t TakeRecorder::nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool TakeRecorder::deviceAvailable() {
    return !QMediaDevices::defaultAudioInput().isNull();
}

bool TakeRecorder::start(std::unique_ptr<Consumer> consumer) {
    bool ok = false;
    recording_ = true;
    QMetaObject::invokeMethod(
        worker_, [this, &ok, &consumer] { ok = worker_->start(std::move(consumer)); },
        Qt::BlockingQueuedConnection);
    recording_ = ok;
    return ok;
}

void TakeRecorder::stop() {
    if (!recording_.load())
        return;
    QMetaObject::invokeMethod(worker_, [this] { worker_->stop(false, false, false); });
}

void TakeRecorder::stopAndWait() {
    if (!recording_.load())
        return;
    QMetaObject::invokeMethod(
        worker_, [this] { worker_->stop(false, false, false); }, Qt::BlockingQueuedConnection);
}

} // namespace cantiva
