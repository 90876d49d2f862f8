// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound tests' one format, the one the test server's null sink runs at: nothing is resampled
// or converted between a player and the recording of the sink's monitor.
#pragma once

#include <QAudioFormat>

namespace cantiva::testing {

inline constexpr int kSoundRate = 44100;
inline constexpr int kSoundChannels = 2;
inline constexpr int kSoundFrameBytes = kSoundChannels * static_cast<int>(sizeof(float));

inline QAudioFormat soundFormat() {
    QAudioFormat format;
    format.setSampleRate(kSoundRate);
    format.setChannelCount(kSoundChannels);
    format.setSampleFormat(QAudioFormat::Float);
    return format;
}

// Frames in a span of milliseconds at the tests' rate.
inline constexpr qint64 soundFrames(qint64 ms) {
    return ms * kSoundRate / 1000;
}

} // namespace cantiva::testing
