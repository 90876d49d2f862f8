// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/sound/sound_server_test.hpp"

#include <QFileInfo>

#include "support/sound/sound_sources.hpp"

namespace cantiva::testing {

QString testSoundServer(QString* why) {
    const QString server = qEnvironmentVariable("PULSE_SERVER");
    const QString socket = server.startsWith(QStringLiteral("unix:")) ? server.mid(5) : QString();
    QString problem;
    if (server.isEmpty())
        problem = QStringLiteral("PULSE_SERVER is not set");
    else if (socket.isEmpty())
        problem = QStringLiteral("PULSE_SERVER is not a socket of the test server: ") + server;
    else if (!QFileInfo(socket).exists())
        problem =
            QStringLiteral("the test sound server is not running (no socket ") + socket + QStringLiteral(")");
    if (why)
        *why = problem;
    return problem.isEmpty() ? server : QString();
}

void SoundServerTest::SetUp() {
    QString why;
    if (testSoundServer(&why).isEmpty())
        GTEST_FAIL()
            << why.toStdString()
            << ". Run the sound tests through ctest (e.g. ctest --test-dir build -R Sound), which starts "
               "the test sound server and points them at it.";
    // The server runs for the whole ctest run: a test that took its microphones away and ended
    // before it put them back would leave the rest without.
    ASSERT_TRUE(restoreSources());
}

} // namespace cantiva::testing
