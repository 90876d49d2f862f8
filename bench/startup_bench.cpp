// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up of the real app in a real window (Xvfb): the time from starting the process to its first
// frame, and what it holds in memory 3 s later, for the fixture libraries side by side with a
// minimal Qt Quick window (this program started with --minimal-window), the floor of any Qt Quick
// app on this machine: as Qt draws it by default, and with Qt Quick's software renderer (which
// the app chooses where OpenGL is drawn by the CPU, as it is under Xvfb).
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "fixture_library.hpp"

namespace {

long long monotonicNs() {
    return static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// The floor: a window as large as the app's, one coloured rectangle, nothing else.
int minimalWindow(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 1280; height: 800; visible: true; color: \"#f6eadf\"\n"
                    "  Rectangle { x: 40; y: 40; width: 400; height: 300; radius: 18; color: \"white\" } }");
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            static bool told = false;
            if (!std::exchange(told, true))
                std::fprintf(stderr, "first frame at %lld ns\n", monotonicNs());
        },
        Qt::DirectConnection);
    return app.exec();
}

// One X server for the whole run.
struct Display {
    QProcess server;
    QString name;
    Display() {
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1536x864x24"), QStringLiteral("-nolisten"),
                      QStringLiteral("tcp")});
        if (server.waitForReadyRead(10000))
            name = QStringLiteral(":") + QString::fromLatin1(server.readLine()).trimmed();
    }
    ~Display() {
        server.terminate();
        server.waitForFinished(5000);
    }
};

Display& display() {
    static Display d;
    return d;
}

struct Started {
    double firstFrameMs = -1;
    double residentMb = -1;
};

double residentMb(qint64 pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

// Starts `program` on the display, waits for its first frame, then 3 s, and ends it (SIGTERM: the
// app stores what it holds, as at the end of a session).
Started startOnce(const QString& program, const QStringList& args, const QString& dataHome,
                  const QString& quickBackend = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display().name);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("cantiva.startup.info=true"));
    if (!dataHome.isEmpty())
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    if (!quickBackend.isEmpty())
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), quickBackend);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setReadChannel(QProcess::StandardError); // the first-frame line comes on stderr
    const long long start = monotonicNs();
    p.start(program, args);
    Started out;
    static const QRegularExpression line(QStringLiteral("first frame at (\\d+) ns"));
    QString seen;
    while (p.waitForReadyRead(30000) || p.state() == QProcess::Running) {
        seen += QString::fromUtf8(p.readAllStandardError());
        if (const auto m = line.match(seen); m.hasMatch()) {
            out.firstFrameMs = static_cast<double>(m.captured(1).toLongLong() - start) / 1e6;
            break;
        }
        if (p.state() != QProcess::Running)
            break;
    }
    if (out.firstFrameMs >= 0) {
        QThread::msleep(3000);
        out.residentMb = residentMb(p.processId());
    }
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    if (!p.waitForFinished(20000))
        p.kill();
    p.waitForFinished(5000);
    return out;
}

QString appProgram() {
    return QStringLiteral(CANTIVA_BINARY);
}

// A data folder per kind, seeded once and opened once by the app, so that what is measured is a
// start on a store in the app's own form.
QString dataHomeFor(const char* kind) {
    static std::map<std::string, std::unique_ptr<QTemporaryDir>> homes;
    auto& home = homes[kind];
    if (!home) {
        home = std::make_unique<QTemporaryDir>();
        if (cantiva::bench::seeded(*home, kind).empty())
            return {};
        startOnce(appProgram(), {}, home->path());
    }
    return home->path();
}

void report(benchmark::State& st, const Started& s) {
    if (s.firstFrameMs < 0) {
        st.SkipWithError("no first frame");
        return;
    }
    st.SetIterationTime(s.firstFrameMs / 1000);
    st.counters["first_frame_ms"] = s.firstFrameMs;
    st.counters["resident_mb"] = s.residentMb;
}

// range(0): 0 Qt's default renderer, 1 the software renderer.
void BM_MinimalWindow(benchmark::State& st) {
    const bool software = st.range(0) == 1;
    st.SetLabel(software ? "software renderer" : "default renderer");
    for (auto _ : st)
        report(st, startOnce(QCoreApplication::applicationFilePath(), {QStringLiteral("--minimal-window")},
                             {}, software ? QStringLiteral("software") : QString()));
}
BENCHMARK(BM_MinimalWindow)->DenseRange(0, 1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

const char* kStartKinds[] = {"small", "big", "huge"};

void BM_AppFirstFrame(benchmark::State& st) {
    const char* kind = kStartKinds[st.range(0)];
    st.SetLabel(kind);
    const QString home = dataHomeFor(kind);
    if (home.isEmpty()) {
        st.SkipWithError("the fixture library could not be made");
        return;
    }
    for (auto _ : st)
        report(st, startOnce(appProgram(), {}, home));
}
BENCHMARK(BM_AppFirstFrame)->DenseRange(0, 2)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--minimal-window")
            return minimalWindow(argc, argv);
    QCoreApplication app(argc, argv);
    if (display().name.isEmpty()) {
        std::cerr << "startup_bench: Xvfb did not start\n";
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
