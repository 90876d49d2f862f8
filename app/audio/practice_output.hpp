// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound device side of practice playback: a QAudioSink on a thread of its own, fed
// interleaved float stereo frames from a source (the practice engine's ring), so a busy window
// never starves the device. The source is called on the audio thread and must neither allocate
// nor wait on a lock.
#pragma once

#include <QAudioFormat>
#include <QObject>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

#include "core/audio/practice_player.hpp"

class QAudioSink;

namespace cantiva {

class PracticeOutput : public QObject {
    Q_OBJECT

public:
    // Fills `out` with `frames` frames (channels() floats each); returns the frames written.
    using Source = std::function<qint64(float* out, qint64 frames)>;

    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    // Near 40 ms in the device's buffer: short enough for a key to be heard at once, long enough
    // for a loaded machine.
    static constexpr int kBufferMs = 40;

    explicit PracticeOutput(QObject* parent = nullptr);
    ~PracticeOutput() override;

    // Whether the system has an output device at all.
    static bool deviceAvailable();
    static QAudioFormat format();

    // Starts pulling from `source` (the device is opened on first use). False when no device
    // could be opened.
    bool start(Source source);
    // Plays `player`'s sound after `leadInFrames` of silence (counted on the device's side, so the
    // silence lasts exactly as long). False when no device could be opened.
    bool play(audio::PracticePlayer& player, qint64 leadInFrames = 0);
    void stop();
    bool running() const { return running_.load(); }
    // 0..1, kept for the next start too.
    void setVolume(float volume);
    // How much of what was handed to the device is not heard yet, in frames: the device's own
    // buffer and the sound server's latency.
    qint64 queuedFrames() const { return queuedFrames_.load(std::memory_order_relaxed); }
    // What is heard now of `player`'s sound played here: its position less what is not heard yet.
    std::int64_t heardMs(const audio::PracticePlayer& player) const {
        return player.positionMs() - queuedFrames() * 1000 / kSampleRate;
    }

    // For measuring only (the benchmarks time a key to the first changed sample the device gets):
    // told of every block right after it was written to a device, on the audio thread. One for the
    // process, so that it reaches the output a controller made; nullptr (the default) for none.
    // handed() must neither allocate nor wait on a lock.
    class BlockObserver {
    public:
        virtual void handed(const float* samples, qint64 frames) noexcept = 0;

    protected:
        ~BlockObserver() = default;
    };
    static void observeBlocks(BlockObserver* observer);

signals:
    // The device failed while playing (it went away): playback stopped.
    void failed();

private:
    class Worker;
    QThread thread_;
    Worker* worker_ = nullptr;
    std::atomic<bool> running_{false};
    std::atomic<qint64> queuedFrames_{0};
    std::atomic<float> volume_{1.0f};
};

} // namespace cantiva
