// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/sound/tone_device.hpp"

#include <cmath>
#include <cstring>
#include <numbers>

#include "support/sound/sound_format.hpp"

namespace cantiva::testing {

ToneDevice::ToneDevice(double frequencyHz, qint64 frames, float amplitude, QObject* parent)
    : QIODevice(parent), frequency_(frequencyHz), frames_(frames), amplitude_(amplitude) {}

qint64 ToneDevice::bytesAvailable() const {
    return (frames_ - next_) * kSoundFrameBytes + QIODevice::bytesAvailable();
}

bool ToneDevice::atEnd() const {
    return next_ >= frames_;
}

qint64 ToneDevice::readData(char* data, qint64 maxSize) {
    const qint64 count = std::min(frames_ - next_, maxSize / kSoundFrameBytes);
    for (qint64 i = 0; i < count; ++i, ++next_) {
        // The phase from the frame's own index, so that no error adds up over the tone.
        const double t = static_cast<double>(next_) / kSoundRate;
        const float value =
            amplitude_ * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency_ * t));
        for (int c = 0; c < kSoundChannels; ++c)
            std::memcpy(data + (i * kSoundChannels + c) * sizeof(float), &value, sizeof(float));
    }
    return count * kSoundFrameBytes;
}

qint64 ToneDevice::writeData(const char*, qint64) {
    return -1;
}

} // namespace cantiva::testing
