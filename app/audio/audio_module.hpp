// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The audio module (cantiva-audio.so), loaded the first time sound is needed: a start without a
// recording or a take loads none of FFmpeg's, libsndfile's or aubio's libraries. Looked for where
// CANTIVA_AUDIO_MODULE says (the tests and benchmarks point it at the build's), beside the
// program (the build folder), then where it is installed, found from the program's own folder.
// Every call may come from any thread.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/audio_probe.hpp"
#include "core/audio/pitch_tracker.hpp"
#include "core/audio/practice_player.hpp"
#include "core/audio/take_recovery.hpp"
#include "core/audio/take_writer.hpp"

namespace cantiva {

class AudioModule {
public:
    struct PlayerDeleter {
        void operator()(audio::PracticePlayer* player) const;
    };
    struct TakeWriterDeleter {
        void operator()(audio::TakeWriter* writer) const;
    };
    struct PitchTrackerDeleter {
        void operator()(audio::PitchTracker* tracker) const;
    };
    using Player = std::unique_ptr<audio::PracticePlayer, PlayerDeleter>;
    using TakeWriter = std::unique_ptr<audio::TakeWriter, TakeWriterDeleter>;
    using PitchTracker = std::unique_ptr<audio::PitchTracker, PitchTrackerDeleter>;

    // Loads the module once; false (with why()) when it cannot be had.
    static bool load();
    static QString why();

    // Null when the module cannot be loaded.
    static Player newPlayer(int sampleRate, int channels);
    // The module's answer, or not ok with the reason the module is missing.
    static audio::AudioProbe probe(const std::string& path);
    // Null with `error` (empty when the module is missing: why() says it) when it cannot be made.
    static TakeWriter openTakeWriter(const std::string& path, int sampleRate, int channels,
                                     std::string* error);
    // Null when the module cannot be loaded.
    static PitchTracker newPitchTracker(int sampleRate);
    static audio::RecoveredTake recoverTake(const std::string& path);
    static bool takePitchCurve(const std::string& path, std::vector<audio::PitchPoint>& out,
                               std::string* error);
};

} // namespace cantiva
