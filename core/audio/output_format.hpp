// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the practice player hands to the sound device: interleaved 32-bit float frames at one rate
// and channel count, whatever the file holds.
#pragma once

#include <cstdint>

namespace cantiva::audio {

struct OutputFormat {
    int sampleRate = 44100;
    int channels = 2;
};

inline std::int64_t framesForMs(const OutputFormat& format, std::int64_t ms) {
    return ms * format.sampleRate / 1000;
}

// Rounded, so that a position set in milliseconds reads back as the same milliseconds.
inline std::int64_t msForFrames(const OutputFormat& format, std::int64_t frames) {
    return (frames * 1000 + format.sampleRate / 2) / format.sampleRate;
}

} // namespace cantiva::audio
