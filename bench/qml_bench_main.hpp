// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main() of the benchmarks that load QML: an offscreen QApplication (unless a platform is
// given), the app's fonts and the module's types registered directly (the benchmarks link the app
// library without its plugin).
#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

#include "app/window/scene_renderer.hpp"
#include "render/font_stacks.hpp"

void qml_register_types_Cantiva();
void qml_register_types_Cantiva_Colours();

inline int runQmlBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("CANTIVA_AUDIO_MODULE", CANTIVA_AUDIO_MODULE_BUILT); // the build's, not an installed one
    QApplication app(argc, argv);
    cantiva::applyApplicationFont();
    cantiva::chooseSceneRenderer(); // as the app does
    qml_register_types_Cantiva();
    qml_register_types_Cantiva_Colours();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
