// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// main() of the app test programs: an offscreen QApplication, the QML module, GoogleTest.
#include <QApplication>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "render/font_stacks.hpp"

Q_IMPORT_QML_PLUGIN(CantivaPlugin)
Q_IMPORT_QML_PLUGIN(Cantiva_ColoursPlugin)

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The build's audio module, not an installed one.
    qputenv("CANTIVA_AUDIO_MODULE", CANTIVA_AUDIO_MODULE_BUILT);
    QApplication app(argc, argv);
    cantiva::applyApplicationFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
