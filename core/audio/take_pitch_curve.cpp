// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/audio/take_pitch_curve.hpp"

#include "core/audio/take_reader.hpp"

namespace cantiva::audio {

bool takePitchCurve(const std::string& path, std::vector<PitchPoint>& out, std::string* error) {
    std::unique_ptr<TakeReader> reader = openTakeReader(path, error);
    if (!reader)
        return false;
    std::unique_ptr<PitchTracker> tracker =
        makePitchTracker(reader->sampleRate(), curvePitchShape(reader->sampleRate()));
    if (!tracker) {
        if (error)
            *error = "unsupported sample rate " + std::to_string(reader->sampleRate());
        return false;
    }
    const auto channels = static_cast<std::size_t>(reader->channels());
    constexpr std::size_t kBlock = 8192;
    std::vector<float> block(kBlock * channels);
    std::vector<float> mono(kBlock);
    for (;;) {
        const std::size_t got = reader->read(block.data(), kBlock);
        if (got == 0)
            break;
        for (std::size_t i = 0; i < got; ++i) {
            float sum = 0;
            for (std::size_t c = 0; c < channels; ++c)
                sum += block[i * channels + c];
            mono[i] = sum / static_cast<float>(channels);
        }
        tracker->push(mono.data(), got, out);
    }
    return true;
}

} // namespace cantiva::audio
