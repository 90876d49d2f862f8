// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Key to settled screen in the app's own window, beside plain Qt Quick controls holding the same
// text, for the big (1,000 songs) and huge (10,000 songs) fixtures. Each figure is the time from
// sending the key to the window until the next frame is on screen (a frame is asked for, so a key
// that changes nothing still ends on one). Run it on a real display (QT_QPA_PLATFORM=xcb under
// Xvfb) to include the render thread; offscreen otherwise.
// - BM_LyricsKey: "啊" typed at the start of the active song's lyrics, then Backspace, in turn.
// - BM_SearchKey: "1" typed into the song search after "曲" (which every song's name holds), then
//   Backspace, in turn.
// - BM_UndoKey: Ctrl+Z after one typed character (the typing is not timed).
// - BM_PlainTextAreaKey / BM_PlainTextFieldKey: the same keys in a plain TextArea holding the same
//   lyrics and a plain TextField.
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QTest>
#include <memory>

#include "bench/app_window.hpp"
#include "bench/fixture_library.hpp"
#include "bench/qml_bench_main.hpp"

using namespace cantiva;
using namespace cantiva::bench;

namespace {

const char* kKeyKinds[] = {"big", "huge"};

// A key sent to the window, timed to the settled frame.
double timedKey(QQuickWindow* window, Qt::Key key, const QString& text, Qt::KeyboardModifiers mods = {}) {
    QElapsedTimer timer;
    timer.start();
    QTest::sendKeyEvent(QTest::Click, window, key, text, mods);
    settle(window);
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

void report(benchmark::State& st, std::vector<double> ms, const char* label) {
    std::sort(ms.begin(), ms.end());
    st.counters["median_ms"] = ms[ms.size() / 2];
    st.counters["worst_ms"] = ms.back();
    st.SetLabel(label);
}

// A plain TextArea holding `lyrics` and a plain TextField, in a window of the same size.
struct PlainWindow {
    QQmlEngine engine;
    std::unique_ptr<QObject> root;
    QQuickWindow* window = nullptr;
    explicit PlainWindow(const std::string& lyrics) {
        QQmlComponent c(&engine);
        c.setData(R"(
            import QtQuick
            import QtQuick.Controls.Basic
            Window {
                TextField { objectName: "field"; x: 20; y: 250; width: 240; font.pixelSize: 15 }
                TextArea {
                    objectName: "area"; x: 400; y: 300; width: 760; height: 170
                    wrapMode: TextEdit.Wrap; font.pixelSize: 17; clip: true
                }
            })",
                  QUrl());
        root.reset(c.create());
        window = qobject_cast<QQuickWindow*>(root.get());
        if (!window)
            return;
        if (QQuickItem* area = item("area"))
            area->setProperty("text", QString::fromStdString(lyrics));
        window->resize(kWindowSize);
        window->show();
        settle(window);
    }
    QQuickItem* item(const char* name) const {
        return window->findChild<QQuickItem*>(QString::fromLatin1(name));
    }
};

// Types `text` and Backspace in turn, timing each key.
std::vector<double> typeAndErase(benchmark::State& st, QQuickWindow* window, const QString& text) {
    std::vector<double> ms;
    bool typed = false;
    for (auto _ : st) {
        const double s =
            typed ? timedKey(window, Qt::Key_Backspace, {}) : timedKey(window, Qt::Key_unknown, text);
        typed = !typed;
        st.SetIterationTime(s);
        ms.push_back(s * 1e3);
    }
    return ms;
}

void BM_LyricsKey(benchmark::State& st) {
    const char* kind = kKeyKinds[st.range(0)];
    const auto folder = fixtureFolder(kind);
    if (folder.empty())
        return st.SkipWithError("cannot seed the fixture (python3 and the shared fixtures are needed)");
    AppWindow app(folder);
    if (!app.window || !app.focusLyrics())
        return st.SkipWithError("the window did not load");
    report(st, typeAndErase(st, app.window, QStringLiteral("啊")), kind);
}

void BM_SearchKey(benchmark::State& st) {
    const char* kind = kKeyKinds[st.range(0)];
    const auto folder = fixtureFolder(kind);
    if (folder.empty())
        return st.SkipWithError("cannot seed the fixture");
    AppWindow app(folder);
    QQuickItem* search = app.window ? app.find("song-search") : nullptr;
    if (!search)
        return st.SkipWithError("the window did not load");
    // A search under way (every song's name holds "曲"), so that each key narrows or widens it.
    search->forceActiveFocus();
    search->setProperty("text", QStringLiteral("曲"));
    settle(app.window);
    report(st, typeAndErase(st, app.window, QStringLiteral("1")), kind);
}

void BM_UndoKey(benchmark::State& st) {
    const char* kind = kKeyKinds[st.range(0)];
    const auto folder = fixtureFolder(kind);
    if (folder.empty())
        return st.SkipWithError("cannot seed the fixture");
    AppWindow app(folder);
    if (!app.window || !app.focusLyrics())
        return st.SkipWithError("the window did not load");
    std::vector<double> ms;
    for (auto _ : st) {
        st.PauseTiming();
        timedKey(app.window, Qt::Key_unknown, QStringLiteral("啊"));
        st.ResumeTiming();
        const double s = timedKey(app.window, Qt::Key_Z, {}, Qt::ControlModifier);
        st.SetIterationTime(s);
        ms.push_back(s * 1e3);
    }
    report(st, ms, kind);
}

// The active song's lyrics of the big fixture (the huge one has the same active song).
std::string activeLyrics() {
    const auto folder = fixtureFolder("big");
    if (folder.empty())
        return {};
    SilentDialogs dialogs;
    AppState state(std::make_unique<LibraryStore>(libraryFileIn(folder)), Clock::system(), &dialogs);
    return state.active().lyrics;
}

void BM_PlainTextAreaKey(benchmark::State& st) {
    PlainWindow plain(activeLyrics());
    QQuickItem* area = plain.window ? plain.item("area") : nullptr;
    if (!area)
        return st.SkipWithError("the window did not load");
    area->forceActiveFocus();
    area->setProperty("cursorPosition", 0);
    settle(plain.window);
    report(st, typeAndErase(st, plain.window, QStringLiteral("啊")), "plain TextArea");
}

void BM_PlainTextFieldKey(benchmark::State& st) {
    PlainWindow plain(activeLyrics());
    QQuickItem* field = plain.window ? plain.item("field") : nullptr;
    if (!field)
        return st.SkipWithError("the window did not load");
    field->forceActiveFocus();
    settle(plain.window);
    report(st, typeAndErase(st, plain.window, QStringLiteral("1")), "plain TextField");
}

} // namespace

BENCHMARK(BM_PlainTextAreaKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(80);
BENCHMARK(BM_LyricsKey)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(80);
BENCHMARK(BM_PlainTextFieldKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(80);
BENCHMARK(BM_SearchKey)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(80);
BENCHMARK(BM_UndoKey)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char** argv) {
    return runQmlBenchmarks(argc, argv);
}
