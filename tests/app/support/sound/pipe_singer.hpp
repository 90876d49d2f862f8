// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A singer for the test server's microphone cantiva_singer: a module-pipe-source, which records
// what is written into its FIFO and nothing else. Left alone it gives no frames at all (a
// QAudioSource on it would just wait), so while a PipeSinger lives its thread keeps mono float
// samples flowing at the pace of real time: the signals queued, one after the other, and silence
// between them, written 1 ms at a time once the block's last sample is due. When the source goes
// (the server's microphones were taken away) it waits for it and sings on once it is back. Only one
// may sing at a time (their samples would interleave).
#pragma once

#include <QString>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace cantiva::testing {

class PipeSinger {
public:
    using Clock = std::chrono::steady_clock;

    // A note of a sequence; 0 Hz is a rest.
    struct Note {
        double hz = 0.0;
        std::chrono::milliseconds length{0};
    };

    // Starts feeding the FIFO (by default the test server's, singerFifo()).
    explicit PipeSinger(QString fifo = {});
    ~PipeSinger();
    PipeSinger(const PipeSinger&) = delete;
    PipeSinger& operator=(const PipeSinger&) = delete;

    // Queue a signal after those queued before; each returns the signal's number for startedAt().
    // A sine starts at phase 0; the notes of a sequence join without a jump of phase.
    int sing(double hz, std::chrono::milliseconds length, float amplitude = 0.5f);
    int rest(std::chrono::milliseconds length);
    // The notes are numbered on from the first, whose number is returned.
    int sing(std::initializer_list<Note> notes, float amplitude = 0.5f);

    // When the first sample of signal `number` entered the FIFO (about 1 ms after its due time, more
    // when the machine is slow to wake the thread); nullopt until then.
    std::optional<Clock::time_point> startedAt(int number) const;
    // Whether everything queued is in the FIFO.
    bool sung() const;
    // Whether samples are flowing: the FIFO is open and the server reads it.
    bool flowing() const;
    // Why it is not, when it is not.
    QString problem() const;

private:
    struct Signal {
        int number;
        double hz;
        float amplitude;
        long long frames;
        bool continuesPhase; // a later note of a sequence
    };

    void run();
    bool openFifo();
    // Writes `count` frames of the signal at the queue's head (or silence when `signal` is null).
    bool write(const Signal* signal, long long count);

    std::string fifo_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Signal> queue_;
    std::vector<std::optional<Clock::time_point>> started_;
    bool stopping_ = false;
    bool flowing_ = false;
    std::string problem_;
    // The writer's own state.
    int fd_ = -1;
    long long intoSignal_ = 0; // frames of the head signal already written
    double phase_ = 0.0;       // in cycles, carried across the notes of a sequence
    std::vector<float> chunk_;
    std::thread thread_;
};

} // namespace cantiva::testing
