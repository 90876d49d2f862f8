// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The practice player as the app sees it: an interface, so that the engine (with FFmpeg and
// Rubber Band, over a hundred shared libraries) is loaded as a module when a song with a recording
// first needs it, not at every start (core/audio/audio_module.hpp). PracticeEngine is the one
// implementation; its header says what each call does and on which thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace cantiva::audio {

struct LoopSpan {
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
};

class PracticePlayer {
public:
    virtual ~PracticePlayer() = default;

    virtual std::optional<std::string> open(const std::string& path) = 0;
    virtual std::int64_t durationMs() const = 0;
    virtual void setSpeedPercent(int percent) = 0;
    virtual void setSemitones(int semitones) = 0;
    virtual bool setLoop(std::optional<LoopSpan> loop) = 0;
    virtual void setCountInMs(int ms) = 0;
    virtual void seek(std::int64_t ms) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual std::size_t pull(float* out, std::size_t frames) noexcept = 0;
    virtual std::int64_t positionMs() const = 0;
    virtual bool ended() const = 0;
};

} // namespace cantiva::audio
