// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/audio/audio_probe.hpp"

#include "core/audio/track_decoder.hpp"

namespace cantiva::audio {

AudioProbe probeAudio(const std::string& path) {
    TrackDecoder decoder;
    if (auto error = decoder.open(path, OutputFormat{}))
        return AudioProbe{false, 0, *error};
    return AudioProbe{true, decoder.durationMs(), {}};
}

} // namespace cantiva::audio
