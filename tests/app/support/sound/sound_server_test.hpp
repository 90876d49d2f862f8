// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The base of every test that plays or records. Such tests run only against the test sound server
// that CTest starts for them (cantiva_use_sound_server in tests/app/CMakeLists.txt): run alone,
// outside CTest, they would play on the user's speakers and hear the user's microphone, so then
// they fail at once and say how to run them.
#pragma once

#include <QString>
#include <gtest/gtest.h>

namespace cantiva::testing {

// The test server's address (PULSE_SERVER), or empty with `why` filled when this process was not
// pointed at one.
QString testSoundServer(QString* why = nullptr);

class SoundServerTest : public ::testing::Test {
protected:
    void SetUp() override;
};

} // namespace cantiva::testing
