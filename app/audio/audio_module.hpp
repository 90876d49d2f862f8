// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The audio module (cantiva-audio.so), loaded the first time a recording is needed: a start
// without one loads none of FFmpeg's libraries. Looked for where CANTIVA_AUDIO_MODULE says (the
// tests and benchmarks point it at the build's), beside the program (the build folder), then
// where it is installed, found from the program's own folder. Every call may come from any thread.
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "core/audio/audio_probe.hpp"
#include "core/audio/practice_player.hpp"

namespace cantiva {

class AudioModule {
public:
    struct PlayerDeleter {
        void operator()(audio::PracticePlayer* player) const;
    };
    using Player = std::unique_ptr<audio::PracticePlayer, PlayerDeleter>;

    // Loads the module once; false (with why()) when it cannot be had.
    static bool load();
    static QString why();

    // Null when the module cannot be loaded.
    static Player newPlayer(int sampleRate, int channels);
    // The module's answer, or not ok with the reason the module is missing.
    static audio::AudioProbe probe(const std::string& path);
};

} // namespace cantiva
