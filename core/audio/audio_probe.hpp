// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether a file can be played, asked when a recording is attached to a song.
#pragma once

#include <cstdint>
#include <string>

namespace cantiva::audio {

struct AudioProbe {
    bool ok = false;
    std::int64_t durationMs = 0;
    // Why the file cannot be played, short enough to follow "无法打开音频：".
    std::string error;
};

// Opens the file and decodes its first sound; nothing more is read.
AudioProbe probeAudio(const std::string& path);

} // namespace cantiva::audio
