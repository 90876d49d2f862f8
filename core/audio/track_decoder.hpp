// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A recording read as a stream of output frames: decoded packet by packet and converted to the
// output format, so that only one packet's worth of sound is ever held. Positions are counted in
// output frames from the start of the track.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/audio/output_format.hpp"

namespace cantiva::audio {

class TrackDecoder {
public:
    TrackDecoder();
    ~TrackDecoder();
    TrackDecoder(const TrackDecoder&) = delete;
    TrackDecoder& operator=(const TrackDecoder&) = delete;

    // Opens the file and decodes its first sound. Returns nullopt, or a short cause: FFmpeg's own
    // text, "没有音频流" (no audio stream) or "无法解码音频" (a stream nothing could be decoded from).
    std::optional<std::string> open(const std::string& path, OutputFormat format);
    bool isOpen() const;

    // Interleaved frames into `out`; fewer than asked only at the end of the track (0 after it).
    std::size_t read(float* out, std::size_t frames);

    // The next read starts at exactly this output frame (decoded from the key frame before it and
    // the rest dropped). False when the container cannot seek.
    bool seekToFrame(std::int64_t frame);

    // The output frame the next read starts at.
    std::int64_t positionFrame() const;
    std::int64_t durationMs() const;
    std::int64_t durationFrames() const;
    const OutputFormat& format() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace cantiva::audio
