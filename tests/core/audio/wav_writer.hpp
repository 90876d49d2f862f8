// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// 16-bit PCM WAV files made from a function of (frame, channel), written in pieces so that a long
// file never sits in memory.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace cantiva::audio_test {

inline void putLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xffu));
}

template <typename Signal>
void writeWav(const std::string& path, int sampleRate, int channels, std::int64_t frames, Signal signal) {
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(frames * channels * 2);
    out.write("RIFF", 4);
    putLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLe(out, 16, 4);
    putLe(out, 1, 2); // PCM
    putLe(out, static_cast<std::uint32_t>(channels), 2);
    putLe(out, static_cast<std::uint32_t>(sampleRate), 4);
    putLe(out, static_cast<std::uint32_t>(sampleRate * channels * 2), 4);
    putLe(out, static_cast<std::uint32_t>(channels * 2), 2);
    putLe(out, 16, 2);
    out.write("data", 4);
    putLe(out, dataBytes, 4);
    std::vector<char> piece;
    for (std::int64_t at = 0; at < frames;) {
        const std::int64_t n = std::min<std::int64_t>(frames - at, 8192);
        piece.clear();
        for (std::int64_t f = at; f < at + n; ++f)
            for (int c = 0; c < channels; ++c) {
                const double v = std::clamp(static_cast<double>(signal(f, c)), -1.0, 1.0);
                const auto s = static_cast<std::int16_t>(std::lround(v * 32767));
                piece.push_back(static_cast<char>(s & 0xff));
                piece.push_back(static_cast<char>((s >> 8) & 0xff));
            }
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        at += n;
    }
}

// A sine of `hz` at `amplitude`, the same on every channel.
inline auto tone(double hz, int sampleRate, double amplitude = 0.5) {
    return [=](std::int64_t frame, int) {
        return amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(frame) / sampleRate);
    };
}

} // namespace cantiva::audio_test
