// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry points of the audio module (cantiva-audio.so: the practice engine with FFmpeg and
// Rubber Band, the takes' files with libsndfile, the sung pitch with aubio), which the app loads
// when sound is first needed. One plain C name hands out the table of entry points, so the app
// finds them by name; the objects they hand out are the interfaces of practice_player.hpp,
// take_writer.hpp and pitch_tracker.hpp, and are freed through the table too.
#pragma once

#include <string>
#include <vector>

#include "core/audio/audio_probe.hpp"
#include "core/audio/pitch_tracker.hpp"
#include "core/audio/practice_player.hpp"
#include "core/audio/take_recovery.hpp"
#include "core/audio/take_writer.hpp"

namespace cantiva::audio {

struct ModuleApi {
    // A new player for interleaved float frames at `sampleRate` with `channels`.
    PracticePlayer* (*newPlayer)(int sampleRate, int channels);
    void (*freePlayer)(PracticePlayer* player);
    // Whether the file can be played (see probeAudio), written into `out`.
    void (*probe)(const char* path, AudioProbe* out);
    // A take's file (openTakeWriter); null with `error` set when it cannot be made.
    TakeWriter* (*openTakeWriter)(const char* path, int sampleRate, int channels, std::string* error);
    void (*freeTakeWriter)(TakeWriter* writer);
    // The live pitch of mono samples at `sampleRate` (makeLivePitchTracker).
    PitchTracker* (*newPitchTracker)(int sampleRate);
    void (*freePitchTracker)(PitchTracker* tracker);
    // The readable part of a take made whole (recoverTake), written into `out`.
    void (*recoverTake)(const char* path, RecoveredTake* out);
    // The pitch curve of a whole take (read, mixed to mono, pitchCurve); false with `error` set
    // when it cannot be read.
    bool (*takePitchCurve)(const char* path, std::vector<PitchPoint>* out, std::string* error);
};

} // namespace cantiva::audio

extern "C" {
using CantivaAudioModuleApi = const cantiva::audio::ModuleApi* (*)();
}

namespace cantiva::audio {
inline constexpr const char* kModuleApiSymbol = "cantiva_audio_module_api";
} // namespace cantiva::audio
