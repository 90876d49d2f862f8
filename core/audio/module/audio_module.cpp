// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The audio module's entry points over the practice engine.
#include "core/audio/audio_module.hpp"

#include "core/audio/practice_engine.hpp"

extern "C" {

__attribute__((visibility("default"))) cantiva::audio::PracticePlayer*
cantiva_audio_new_player(int sampleRate, int channels) {
    return new cantiva::audio::PracticeEngine(cantiva::audio::OutputFormat{sampleRate, channels});
}

__attribute__((visibility("default"))) void
cantiva_audio_free_player(cantiva::audio::PracticePlayer* player) {
    delete player;
}

__attribute__((visibility("default"))) void cantiva_audio_probe(const char* path,
                                                                cantiva::audio::AudioProbe* out) {
    *out = cantiva::audio::probeAudio(path);
}

} // extern "C"
