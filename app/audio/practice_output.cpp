// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/audio/practice_output.hpp"

#include <QAudioDevice>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace cantiva {

namespace {
constexpr int kBytesPerFrame = PracticeOutput::kChannels * static_cast<int>(sizeof(float));
// How often the device's buffer is topped up: a few times within its 40 ms.
constexpr int kFeedMs = 5;

std::atomic<PracticeOutput::BlockObserver*> blockObserver{nullptr};
} // namespace

// Lives on the audio thread: the sink is made, fed, started and stopped there. The sink is fed
// (push mode) rather than left to pull: Qt 6.4's pulling writes 20 ms at a time and only while a
// whole 20 ms fits, so near 40 ms of buffer it never starts the stream.
class PracticeOutput::Worker : public QObject {
public:
    // Made on the window's thread, then moved to the audio thread with its timer (a child).
    explicit Worker(PracticeOutput& owner) : owner_(owner), feeder_(new QTimer(this)) {
        feeder_->setTimerType(Qt::PreciseTimer);
        feeder_->setInterval(kFeedMs);
        QObject::connect(feeder_, &QTimer::timeout, this, [this] { feed(); });
    }
    ~Worker() override { stop(); }

    bool start(Source source) {
        stop();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return false;
        source_ = std::move(source);
        sink_ = new QAudioSink(device, PracticeOutput::format(), this);
        sink_->setBufferSize(PracticeOutput::kSampleRate * kBufferMs / 1000 * kBytesPerFrame);
        sink_->setVolume(owner_.volume_.load());
        io_ = sink_->start();
        if (!io_ || sink_->error() != QAudio::NoError) {
            stop();
            return false;
        }
        // Made once: feeding allocates nothing.
        buffer_.assign(static_cast<std::size_t>(std::max<qsizetype>(sink_->bufferSize(), 1 << 14)) /
                           sizeof(float),
                       0.0f);
        feed();
        feeder_->start();
        return true;
    }

    void stop() {
        feeder_->stop();
        if (sink_) {
            QAudioSink* sink = std::exchange(sink_, nullptr);
            sink->stop();
            delete sink;
        }
        io_ = nullptr;
        source_ = nullptr;
        owner_.queuedFrames_ = 0;
    }

    void applyVolume() {
        if (sink_)
            sink_->setVolume(owner_.volume_.load());
    }

private:
    void feed() {
        if (!sink_ || !io_)
            return;
        if (sink_->error() != QAudio::NoError && sink_->error() != QAudio::UnderrunError) {
            stop();
            owner_.running_ = false;
            emit owner_.failed();
            return;
        }
        const qint64 room =
            std::min<qint64>(sink_->bytesFree(), static_cast<qint64>(buffer_.size() * sizeof(float)));
        const qint64 frames = room / kBytesPerFrame;
        if (frames > 0) {
            float* out = buffer_.data();
            const qint64 got = source_(out, frames);
            // A short source is padded with silence: the device never runs dry mid-stream.
            std::fill(out + got * PracticeOutput::kChannels, out + frames * PracticeOutput::kChannels, 0.0f);
            io_->write(reinterpret_cast<const char*>(out), frames * kBytesPerFrame);
            if (BlockObserver* observer = blockObserver.load(std::memory_order_acquire))
                observer->handed(out, frames);
        }
        owner_.queuedFrames_.store((sink_->bufferSize() - sink_->bytesFree()) / kBytesPerFrame,
                                   std::memory_order_relaxed);
    }

    PracticeOutput& owner_;
    Source source_;
    QAudioSink* sink_ = nullptr;
    QIODevice* io_ = nullptr;
    QTimer* feeder_;
    std::vector<float> buffer_;
};

PracticeOutput::PracticeOutput(QObject* parent) : QObject(parent) {
    thread_.setObjectName(QStringLiteral("practice audio"));
    worker_ = new Worker(*this);
    worker_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start(QThread::TimeCriticalPriority);
}

PracticeOutput::~PracticeOutput() {
    stop();
    thread_.quit();
    thread_.wait();
}

void PracticeOutput::observeBlocks(BlockObserver* observer) {
    blockObserver.store(observer, std::memory_order_release);
}

bool PracticeOutput::deviceAvailable() {
    return !QMediaDevices::defaultAudioOutput().isNull();
}

QAudioFormat PracticeOutput::format() {
    QAudioFormat f;
    f.setSampleRate(kSampleRate);
    f.setChannelCount(kChannels);
    f.setSampleFormat(QAudioFormat::Float);
    return f;
}

bool PracticeOutput::start(Source source) {
    bool ok = false;
    QMetaObject::invokeMethod(
        worker_, [this, &ok, &source] { ok = worker_->start(std::move(source)); },
        Qt::BlockingQueuedConnection);
    running_ = ok;
    return ok;
}

bool PracticeOutput::play(audio::PracticePlayer& player, qint64 leadInFrames) {
    auto silent = std::make_shared<qint64>(leadInFrames); // the audio thread's alone
    return start([&player, silent](float* out, qint64 frames) {
        qint64 done = 0;
        if (*silent > 0) {
            done = std::min(*silent, frames);
            std::fill(out, out + done * kChannels, 0.0f);
            *silent -= done;
        }
        return done + static_cast<qint64>(
                          player.pull(out + done * kChannels, static_cast<std::size_t>(frames - done)));
    });
}

void PracticeOutput::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    QMetaObject::invokeMethod(worker_, [this] { worker_->applyVolume(); });
}

void PracticeOutput::stop() {
    if (!running_.exchange(false))
        return;
    QMetaObject::invokeMethod(
        worker_, [this] { worker_->stop(); }, Qt::BlockingQueuedConnection);
}

} // namespace cantiva
