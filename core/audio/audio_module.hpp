// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry points of the audio module (cantiva-audio.so: the practice engine with FFmpeg and
// Rubber Band), which the app loads when a recording is first needed. Plain C names, so the app
// finds them by name; the objects they hand out are the interface of practice_player.hpp.
#pragma once

#include "core/audio/audio_probe.hpp"
#include "core/audio/practice_player.hpp"

extern "C" {
// A new player for interleaved float frames at `sampleRate` with `channels`; freed by
// cantiva_audio_free_player.
using CantivaAudioNewPlayer = cantiva::audio::PracticePlayer* (*)(int sampleRate, int channels);
using CantivaAudioFreePlayer = void (*)(cantiva::audio::PracticePlayer* player);
// Whether the file can be played (see probeAudio), written into `out`.
using CantivaAudioProbe = void (*)(const char* path, cantiva::audio::AudioProbe* out);
}

namespace cantiva::audio {
inline constexpr const char* kNewPlayerSymbol = "cantiva_audio_new_player";
inline constexpr const char* kFreePlayerSymbol = "cantiva_audio_free_player";
inline constexpr const char* kProbeSymbol = "cantiva_audio_probe";
} // namespace cantiva::audio
