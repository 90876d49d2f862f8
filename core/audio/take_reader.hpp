// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A take read back in blocks, also one cut short by a kill or a full disk: reading simply ends
// where the readable part does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace cantiva::audio {

class TakeReader {
public:
    virtual ~TakeReader() = default;

    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;

    // The frame count the header gives; nullopt when it gives none, as in a take whose recording
    // never finished.
    virtual std::optional<std::int64_t> declaredFrames() const = 0;

    // Interleaved frames into `out`, -1..1; fewer than asked only at the readable end (0 after it).
    virtual std::size_t read(float* out, std::size_t frames) = 0;
};

// nullptr with `error` set (when given) when the file holds no readable take header.
std::unique_ptr<TakeReader> openTakeReader(const std::string& path, std::string* error = nullptr);

// The frames that can be read from the take (all of it is decoded); nullopt when it cannot be opened.
std::optional<std::int64_t> readableFrames(const std::string& path);

} // namespace cantiva::audio
