// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/audio/take_reader.hpp"

#include <sndfile.h>

#include <limits>
#include <vector>

namespace cantiva::audio {

namespace {

class FlacTakeReader final : public TakeReader {
public:
    ~FlacTakeReader() override {
        if (sound_)
            sf_close(sound_);
    }

    std::optional<std::string> open(const std::string& path) {
        sound_ = sf_open(path.c_str(), SFM_READ, &info_);
        if (!sound_)
            return std::string(sf_strerror(nullptr));
        return std::nullopt;
    }

    int sampleRate() const override { return info_.samplerate; }
    int channels() const override { return info_.channels; }

    std::optional<std::int64_t> declaredFrames() const override {
        // libsndfile gives the largest count for a FLAC header without one.
        if (info_.frames == std::numeric_limits<sf_count_t>::max() || info_.frames <= 0)
            return std::nullopt;
        return info_.frames;
    }

    std::size_t read(float* out, std::size_t frames) override {
        // A truncated last block ends the stream for libFLAC; libsndfile then returns what came
        // before it, and nothing after.
        const sf_count_t n = sf_readf_float(sound_, out, static_cast<sf_count_t>(frames));
        return n > 0 ? static_cast<std::size_t>(n) : 0;
    }

private:
    SNDFILE* sound_ = nullptr;
    SF_INFO info_{};
};

} // namespace

std::unique_ptr<TakeReader> openTakeReader(const std::string& path, std::string* error) {
    auto reader = std::make_unique<FlacTakeReader>();
    if (auto failure = reader->open(path)) {
        if (error)
            *error = *failure;
        return nullptr;
    }
    return reader;
}

std::optional<std::int64_t> readableFrames(const std::string& path) {
    const auto reader = openTakeReader(path);
    if (!reader)
        return std::nullopt;
    std::vector<float> block(4096 * static_cast<std::size_t>(reader->channels()));
    std::int64_t frames = 0;
    while (const std::size_t n = reader->read(block.data(), 4096))
        frames += static_cast<std::int64_t>(n);
    return frames;
}

} // namespace cantiva::audio
