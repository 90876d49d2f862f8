// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The test server's microphones (sound-server.pa): cantiva_singer, the default source, hears only
// what a PipeSinger feeds it; cantiva_loopback hears the speakers (the null sink's monitor, its left
// channel), as a microphone beside them would. Tests may make either the default, or take both away
// to leave the server with no input at all; SoundServerTest puts them back as they were loaded
// before every test, so a test that ended half-way leaves the next one nothing to mend.
#pragma once

#include <QString>
#include <gtest/gtest.h>

namespace cantiva::testing {

inline QString singerSource() {
    return QStringLiteral("cantiva_singer");
}
inline QString loopbackSource() {
    return QStringLiteral("cantiva_loopback");
}

// The test server's folder (that of its socket) and the singer's FIFO in it; empty when this
// process was not pointed at the test server.
QString soundServerDir();
QString singerFifo();

// Makes `source` the server's default and waits until Qt's QMediaDevices says so. Qt 6.4 sees a new
// default only as the input it lists first, so both microphones are loaded anew: a recording on
// either ends, and a PipeSinger waits for its FIFO to come back.
::testing::AssertionResult setDefaultSource(const QString& source);

// Loads whichever microphone of sound-server.pa is missing, makes the singer the default again, and
// waits until Qt lists them so. Quick when all is in place.
::testing::AssertionResult restoreSources();

// Takes the server's microphones away for as long as it lives, then restores them (the app's "no
// microphone" state).
class MicrophonesRemoved {
public:
    MicrophonesRemoved() = default;
    ~MicrophonesRemoved();
    MicrophonesRemoved(const MicrophonesRemoved&) = delete;
    MicrophonesRemoved& operator=(const MicrophonesRemoved&) = delete;

    // Unloads both sources and waits until Qt lists no input and no default one.
    ::testing::AssertionResult remove();

private:
    bool removed_ = false;
};

} // namespace cantiva::testing
