// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A sine tone of a given length as a sequential device of interleaved float frames in the sound
// tests' format (every channel the same), for a QAudioSink to pull. It ends with the tone.
#pragma once

#include <QIODevice>

namespace cantiva::testing {

class ToneDevice final : public QIODevice {
public:
    ToneDevice(double frequencyHz, qint64 frames, float amplitude = 0.5f, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool atEnd() const override;
    qint64 framesRead() const { return next_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    double frequency_;
    qint64 frames_;
    float amplitude_;
    qint64 next_ = 0;
};

} // namespace cantiva::testing
