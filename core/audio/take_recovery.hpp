// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A take left damaged (the recording was killed, or the disk filled) made whole again: its
// readable part becomes the take.
#pragma once

#include <cstdint>
#include <string>

namespace cantiva::audio {

struct RecoveredTake {
    bool ok = false;
    std::int64_t frames = 0;
    std::int64_t durationMs = 0;
    // Why nothing was kept: "录音中没有可读的声音" (nothing readable), or the file's or the
    // system's own text.
    std::string error;
};

// Rewrites the readable part of the take in its place: into a file beside it, flushed to disk and
// renamed over it, so a failure (a full disk) leaves the take as it was. A take whose header
// already counts exactly its readable frames is left untouched.
RecoveredTake recoverTake(const std::string& path);

} // namespace cantiva::audio
