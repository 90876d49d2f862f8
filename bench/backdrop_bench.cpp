// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The blurred page behind a dialog mask: the blur alone at the size it runs at (half the window),
// and a whole snapshot (grab of the layers below, downscale, blur) of a 1536 x 864 window.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdint>
#include <vector>

#include "bench/qml_bench_main.hpp"
#include "core/imaging/gaussian_blur.hpp"

using namespace cantiva;

namespace {

// Times the blur in two settings. The first benchmark runs it over one pixel buffer in memory; the
// second loads a small scene and measures from showing the mask until the blur item signals its
// snapshot, driving the event loop by hand.
void BM_GaussianBlur(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const double sigma = static_cast<double>(state.range(2));
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h));
    // Scatters the colours with a multiplicative hash and forces full alpha: pixel 1 becomes
    // 0xff9e3779.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    for (auto _ : state) {
        gaussianBlur(pixels.data(), w, h, w, sigma);
        benchmark::DoNotOptimize(pixels.data());
    }
}
// The arguments are width, height and sigma. The first set halves all three of the second.
BENCHMARK(BM_GaussianBlur)->Args({768, 432, 4})->Args({1536, 864, 8})->Unit(benchmark::kMillisecond);

// The 40 texts fill 4 columns and 10 rows, the last at x 1120, y 740, so there is content across
// the window to blur.
constexpr char kScene[] = R"(
import QtQuick
import Cantiva
Window {
    width: 1536; height: 864; visible: true
    GradientBox { anchors.fill: parent; angle: 135; stops: [[0, "#fbfffd"], [0.48, "#f0fdf4"], [1, "#f8fbff"]] }
    Repeater {
        model: 40
        Text { x: 40 + (index % 4) * 360; y: 20 + Math.floor(index / 4) * 80; font.pixelSize: 22; text: "清晨的风吹过山岗 我轻轻唱起这歌" }
    }
    Rectangle {
        objectName: "mask"; anchors.fill: parent; z: 1000; visible: false; color: "#850f172a"
        BackdropBlur { objectName: "blur"; z: -1; anchors.fill: parent; radius: 8 }
    }
}
)";

void BM_BackdropSnapshot(benchmark::State& state) {
    QQmlApplicationEngine engine;
    engine.loadData(kScene);
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    auto* mask = window->findChild<QQuickItem*>(QStringLiteral("mask"));
    auto* blur = window->findChild<QQuickItem*>(QStringLiteral("blur"));
    QElapsedTimer settle;
    settle.start();
    // Lets the start-up work and first frames pass, so that they do not count in the first
    // measurement.
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents();
    for (auto _ : state) {
        QEventLoop loop;
        // Connected before the mask is shown, so the signal cannot be missed. The item is known
        // here only as a QQuickItem, hence the connection by name.
        QObject::connect(blur, SIGNAL(snapshotTaken()), &loop, SLOT(quit()));
        QElapsedTimer timer;
        timer.start();
        mask->setVisible(true);
        loop.exec();
        // Manual time is in seconds: 2,500,000 ns is passed as 0.0025. Hiding the mask afterwards
        // stays out of it and makes the next showing a real change.
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        mask->setVisible(false);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_BackdropSnapshot)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runQmlBenchmarks(argc, argv);
}
