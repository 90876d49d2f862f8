// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The audio module's table of entry points over the practice engine, the takes' files and the
// pitch tracker.
#include "core/audio/audio_module.hpp"

#include "core/audio/practice_engine.hpp"
#include "core/audio/take_pitch_curve.hpp"

namespace {

using namespace cantiva::audio;

const ModuleApi api{
    [](int sampleRate, int channels) -> PracticePlayer* {
        return new PracticeEngine(OutputFormat{sampleRate, channels});
    },
    [](PracticePlayer* player) { delete player; },
    [](const char* path, AudioProbe* out) { *out = probeAudio(path); },
    [](const char* path, int sampleRate, int channels, std::string* error) -> TakeWriter* {
        return openTakeWriter(path, sampleRate, channels, error).release();
    },
    [](TakeWriter* writer) { delete writer; },
    [](int sampleRate) -> PitchTracker* { return makeLivePitchTracker(sampleRate).release(); },
    [](PitchTracker* tracker) { delete tracker; },
    [](const char* path, RecoveredTake* out) { *out = recoverTake(path); },
    [](const char* path, std::vector<PitchPoint>* out, std::string* error) {
        return takePitchCurve(path, *out, error);
    },
};

} // namespace

extern "C" __attribute__((visibility("default"))) const ModuleApi* cantiva_audio_module_api() {
    return &api;
}
