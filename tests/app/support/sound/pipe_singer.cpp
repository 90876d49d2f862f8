// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/sound/pipe_singer.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <numbers>
#include <poll.h>
#include <unistd.h>

#include "support/sound/sound_format.hpp"
#include "support/sound/sound_sources.hpp"

namespace cantiva::testing {

namespace {
// Written 1 ms at a time, each block once its last sample is due, as a microphone's driver hands
// on what it has captured: the source passes each write on as it comes, so a sample enters the
// FIFO at most 1 ms after its time, and a recorder that places its frames by when they came is
// that close to the singer's own clock.
constexpr long long kChunkFrames = kSoundRate / 1000;
static_assert(kChunkFrames * sizeof(float) <= PIPE_BUF);
constexpr auto kRetry = std::chrono::milliseconds(20);

PipeSinger::Clock::duration framesAsTime(long long frames) {
    return std::chrono::duration_cast<PipeSinger::Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(frames) / kSoundRate));
}

long long timeAsFrames(PipeSinger::Clock::duration span) {
    return static_cast<long long>(std::chrono::duration<double>(span).count() * kSoundRate);
}

long long framesOf(std::chrono::milliseconds length) {
    return soundFrames(length.count());
}
} // namespace

PipeSinger::PipeSinger(QString fifo)
    : fifo_((fifo.isEmpty() ? singerFifo() : fifo).toStdString()), chunk_(kChunkFrames) {
    openFifo();
    thread_ = std::thread([this] { run(); });
}

PipeSinger::~PipeSinger() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
    if (fd_ >= 0)
        ::close(fd_);
}

int PipeSinger::sing(double hz, std::chrono::milliseconds length, float amplitude) {
    const std::lock_guard lock(mutex_);
    const int number = static_cast<int>(started_.size());
    started_.emplace_back();
    queue_.push_back({number, hz, amplitude, framesOf(length), false});
    return number;
}

int PipeSinger::rest(std::chrono::milliseconds length) {
    return sing(0.0, length, 0.0f);
}

int PipeSinger::sing(std::initializer_list<Note> notes, float amplitude) {
    const std::lock_guard lock(mutex_);
    const int first = static_cast<int>(started_.size());
    for (const Note& note : notes) {
        const int number = static_cast<int>(started_.size());
        started_.emplace_back();
        queue_.push_back(
            {number, note.hz, note.hz > 0.0 ? amplitude : 0.0f, framesOf(note.length), number != first});
    }
    return first;
}

std::optional<PipeSinger::Clock::time_point> PipeSinger::startedAt(int number) const {
    const std::lock_guard lock(mutex_);
    if (number < 0 || number >= static_cast<int>(started_.size()))
        return std::nullopt;
    return started_[static_cast<std::size_t>(number)];
}

bool PipeSinger::sung() const {
    const std::lock_guard lock(mutex_);
    return queue_.empty();
}

bool PipeSinger::flowing() const {
    const std::lock_guard lock(mutex_);
    return flowing_;
}

QString PipeSinger::problem() const {
    const std::lock_guard lock(mutex_);
    return QString::fromStdString(problem_);
}

bool PipeSinger::openFifo() {
    // Non-blocking: with no reader (the source is not loaded) the open fails at once rather than
    // waiting for one, and a full FIFO is told rather than waited on.
    fd_ = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    const std::lock_guard lock(mutex_);
    flowing_ = fd_ >= 0;
    problem_ = flowing_ ? std::string() : fifo_ + ": " + std::strerror(errno);
    changed_.notify_all();
    return flowing_;
}

void PipeSinger::run() {
    // A write to a FIFO whose reader went (the source was unloaded) raises SIGPIPE: held back on
    // this thread, and taken back below, it ends the write with EPIPE instead of the test.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    Clock::time_point start = Clock::now();
    long long written = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            if (stopping_)
                return;
            if (fd_ < 0) {
                // The source comes back when the server's microphones are restored.
                changed_.wait_for(lock, kRetry, [this] { return stopping_; });
                lock.unlock();
                if (openFifo()) {
                    start = Clock::now();
                    written = 0;
                }
                continue;
            }
        }
        // Everything due by now, in pieces that never cross the start of a signal.
        const long long due = timeAsFrames(Clock::now() - start);
        while (fd_ >= 0 && written < due) {
            std::optional<Signal> head;
            {
                const std::lock_guard lock(mutex_);
                if (!queue_.empty())
                    head = queue_.front();
            }
            long long count = std::min(due - written, kChunkFrames);
            if (head)
                count = std::min(count, head->frames - intoSignal_);
            // A signal of no length is still started (and done) here.
            if ((count > 0 || head) && !write(head ? &*head : nullptr, count))
                break;
            written += count;
        }
        std::unique_lock lock(mutex_);
        changed_.wait_until(lock, start + framesAsTime(written + kChunkFrames), [this] { return stopping_; });
    }
}

bool PipeSinger::write(const Signal* signal, long long count) {
    if (signal && intoSignal_ == 0 && !signal->continuesPhase)
        phase_ = 0.0;
    for (long long i = 0; i < count; ++i) {
        float value = 0.0f;
        if (signal && signal->hz > 0.0) {
            const double cycles = phase_ + signal->hz * static_cast<double>(intoSignal_ + i) / kSoundRate;
            value = signal->amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * cycles));
        }
        chunk_[static_cast<std::size_t>(i)] = value;
    }
    const auto bytes = static_cast<std::size_t>(count) * sizeof(float);
    for (;;) {
        if (::write(fd_, chunk_.data(), bytes) == static_cast<ssize_t>(bytes))
            break;
        if (errno == EAGAIN) {
            // Full: the server is behind; it reads again soon.
            pollfd ready{fd_, POLLOUT, 0};
            ::poll(&ready, 1, static_cast<int>(kRetry.count()));
            const std::lock_guard lock(mutex_);
            if (stopping_)
                return false;
            continue;
        }
        const int error = errno;
        if (error == EPIPE) {
            const timespec now{0, 0};
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            sigtimedwait(&pipe, nullptr, &now);
        }
        ::close(fd_);
        fd_ = -1;
        const std::lock_guard lock(mutex_);
        flowing_ = false;
        problem_ = fifo_ + ": " + std::strerror(error);
        changed_.notify_all();
        return false;
    }
    if (!signal)
        return true;
    const auto now = Clock::now();
    const std::lock_guard lock(mutex_);
    if (intoSignal_ == 0)
        started_[static_cast<std::size_t>(signal->number)] = now;
    intoSignal_ += count;
    if (intoSignal_ == signal->frames) {
        phase_ += signal->hz * static_cast<double>(signal->frames) / kSoundRate;
        phase_ -= std::floor(phase_);
        intoSignal_ = 0;
        queue_.pop_front();
        changed_.notify_all();
    }
    return true;
}

} // namespace cantiva::testing
