// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the audio tests measure on rendered sound, and where they keep their generated files.
#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/audio/practice_engine.hpp"

namespace cantiva::audio_test {

// A folder of its own for a test's files, removed with it.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> count{0};
        path_ = std::filesystem::temp_directory_path() /
                ("cantiva-audio-" + std::to_string(getpid()) + "-" + std::to_string(count++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The frequency of a steady tone on channel 0 of frames [from, to): positive-going zero crossings,
// placed between samples by linear interpolation, over the whole window.
inline double toneFrequency(const std::vector<float>& interleaved, int channels, std::size_t from,
                            std::size_t to, int sampleRate) {
    double first = -1, last = -1;
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        const float a = interleaved[(i - 1) * static_cast<std::size_t>(channels)];
        const float b = interleaved[i * static_cast<std::size_t>(channels)];
        if (a < 0 && b >= 0) {
            const double at = static_cast<double>(i - 1) + a / (a - b);
            if (first < 0)
                first = at;
            last = at;
            ++crossings;
        }
    }
    return crossings > 1 ? (crossings - 1) * sampleRate / (last - first) : 0;
}

// The largest change between two neighbouring samples of any channel in frames [from, to).
inline float largestStep(const std::vector<float>& interleaved, int channels, std::size_t from,
                         std::size_t to) {
    float largest = 0;
    const auto c = static_cast<std::size_t>(channels);
    for (std::size_t i = std::max<std::size_t>(from, 1) * c; i < to * c; ++i)
        largest = std::max(largest, std::abs(interleaved[i] - interleaved[i - c]));
    return largest;
}

// Renders offline until the end of the track (or `limit` frames), returning the frames with sound.
inline std::vector<float> renderAll(audio::PracticeEngine& engine, std::size_t limit) {
    const auto channels = static_cast<std::size_t>(engine.format().channels);
    std::vector<float> out(limit * channels);
    out.resize(engine.renderOffline(out.data(), limit) * channels);
    return out;
}

} // namespace cantiva::audio_test
