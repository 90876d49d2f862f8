// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The microphone side of recording a take: a QAudioSource on a thread of its own, read in push
// mode as soon as samples arrive (mono float at kSampleRate), each block handed at once to a
// consumer on that thread (the take's file and the pitch tracker), so neither a busy window nor a
// slow disk holds the other up. Nothing recorded is ever played back.
#pragma once

#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <cstdint>
#include <memory>

namespace cantiva {

class TakeRecorder : public QObject {
    Q_OBJECT

public:
    static constexpr int kSampleRate = 44100;

    // Told of every block recorded, on the recording thread; false stops the recording there (the
    // disk is full, the file failed). Must not wait on the window's thread.
    class Consumer {
    public:
        virtual ~Consumer() = default;
        virtual bool recorded(const float* mono, std::int64_t frames) = 0;
        // The recording ended (stop(), a refusal of the consumer, or the device failed): the
        // last call on the recording thread, before stopped() is emitted.
        virtual void finished() = 0;
    };

    explicit TakeRecorder(QObject* parent = nullptr);
    ~TakeRecorder() override;

    // Whether the system has a microphone at all.
    static bool deviceAvailable();

    // Starts recording the default microphone into `consumer`. False when no device could be
    // opened (the consumer is then finished at once and dropped).
    bool start(std::unique_ptr<Consumer> consumer);
    // Ends the recording; the rest already captured is handed to the consumer first. Returns at
    // once: the consumer finishes (the file is completed and flushed) on the recording thread, and
    // stopped() follows.
    void stop();
    // The same, returning once the consumer has finished.
    void stopAndWait();
    bool recording() const { return recording_.load(); }

    std::int64_t framesRecorded() const { return frames_.load(std::memory_order_relaxed); }
    // When the first sample was captured, on the steady clock (ns), as well as the arrivals of
    // the blocks tell: the earliest of "arrival less the frames so far", which only tightens as
    // blocks come. 0 before the first block.
    std::int64_t firstFrameTimeNs() const { return firstFrameNs_.load(std::memory_order_relaxed); }
    // The steady clock that time is on, in ns.
    static std::int64_t nowNs();

signals:
    // The recording ended; `refused` when the consumer stopped it, `deviceFailed` when the
    // microphone went away. Emitted on the window's thread.
    void stopped(bool refused, bool deviceFailed);

private:
    class Worker;
    QThread thread_;
    Worker* worker_ = nullptr;
    std::atomic<bool> recording_{false};
    std::atomic<std::int64_t> frames_{0};
    std::atomic<std::int64_t> firstFrameNs_{0};
};

} // namespace cantiva
