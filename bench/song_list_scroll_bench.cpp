// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Scrolling the sidebar's song list in the app's own window a page at a time, for the small (one
// song: the list fits, so a step moves nothing and the figure is that of a bare frame) and big
// (1,000 songs) fixtures. A page is the list's height less its margins. Each step moves the list's
// content as a drag of its scroll bar does (a wheel turn on X11 starts an animated flick, whose
// length is set by its easing rather than by the work of a frame), and is timed from the move until
// the next frame is on screen, as in keys_bench. Run it on a real display (QT_QPA_PLATFORM=xcb
// under Xvfb) to include the render thread; offscreen otherwise.
// - BM_ScrollStep: one page per step, down to the end of the list, then up to its start, and again.
//   Counters: the median and the worst step, and the steps from one end to the other.
// - BM_ScrollPass: the whole list from its start to its end, page by page (the way back up is not
//   timed). Counters: the median and the worst pass.
#include <QElapsedTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "bench/app_window.hpp"
#include "bench/fixture_library.hpp"
#include "bench/qml_bench_main.hpp"

using namespace cantiva;
using namespace cantiva::bench;

namespace {

// The song list's place: its content's top edge from the start to the end of the list.
struct SongListScroller {
    QQuickWindow* window;
    QQuickItem* list;

    qreal get(const char* name) const { return list->property(name).toReal(); }
    qreal top() const { return get("originY") - get("topMargin"); }
    qreal bottom() const {
        return std::max(top(), get("originY") + get("contentHeight") + get("bottomMargin") - get("height"));
    }
    qreal contentY() const { return get("contentY"); }
    bool atTop() const { return contentY() <= top() + 0.5; }
    bool atBottom() const { return contentY() >= bottom() - 0.5; }
    qreal page() const { return get("height") - get("topMargin") - get("bottomMargin"); }

    void toTop() {
        list->setProperty("contentY", top());
        settle(window);
    }

    // One page down (direction 1) or up (-1), no further than the end, timed to the settled frame;
    // seconds.
    double step(int direction) {
        QElapsedTimer timer;
        timer.start();
        // The list estimates its height from the rows it has made, so the end is asked at each step.
        list->setProperty("contentY", std::clamp(contentY() + direction * page(), top(), bottom()));
        settle(window);
        return static_cast<double>(timer.nsecsElapsed()) / 1e9;
    }

    // Steps to the end (direction 1) or the start (-1); seconds, all steps together.
    double pass(int direction) {
        double s = 0;
        qreal was = 0;
        do {
            was = contentY();
            s += step(direction);
        } while (!(direction > 0 ? atBottom() : atTop()) && contentY() != was);
        return s;
    }
};

void report(benchmark::State& st, std::vector<double> ms, const char* label) {
    std::sort(ms.begin(), ms.end());
    st.counters["median_ms"] = ms[ms.size() / 2];
    st.counters["worst_ms"] = ms.back();
    st.SetLabel(label);
}

// The app's window over the fixture of the benchmark's argument, its song list at the top; null
// (the benchmark skipped) when it cannot be had.
std::unique_ptr<AppWindow> openAtTop(benchmark::State& st, const char* kind) {
    const auto folder = fixtureFolder(kind);
    if (folder.empty()) {
        st.SkipWithError("cannot seed the fixture (python3 and the shared fixtures are needed)");
        return nullptr;
    }
    auto app = std::make_unique<AppWindow>(folder);
    QQuickItem* list = app->window ? app->find("song-list") : nullptr;
    if (!list) {
        st.SkipWithError("the window did not load");
        return nullptr;
    }
    SongListScroller{app->window, list}.toTop();
    return app;
}

void BM_ScrollStep(benchmark::State& st) {
    const char* kind = kKinds[st.range(0)];
    const auto app = openAtTop(st, kind);
    if (!app)
        return;
    SongListScroller scroller{app->window, app->find("song-list")};
    std::vector<double> ms;
    int direction = 1;
    int steps = 0;
    int stepsOneWay = 0;
    for (auto _ : st) {
        const double s = scroller.step(direction);
        st.SetIterationTime(s);
        ms.push_back(s * 1e3);
        ++steps;
        // At either end the way turns (the fitting list of the small fixture turns at every step).
        if (direction > 0 ? scroller.atBottom() : scroller.atTop()) {
            stepsOneWay = std::max(stepsOneWay, steps);
            steps = 0;
            direction = -direction;
        }
    }
    report(st, ms, kind);
    st.counters["steps_one_way"] = stepsOneWay;
}

void BM_ScrollPass(benchmark::State& st) {
    const char* kind = kKinds[st.range(0)];
    const auto app = openAtTop(st, kind);
    if (!app)
        return;
    SongListScroller scroller{app->window, app->find("song-list")};
    std::vector<double> ms;
    for (auto _ : st) {
        const double s = scroller.pass(1);
        st.SetIterationTime(s);
        ms.push_back(s * 1e3);
        st.PauseTiming();
        scroller.pass(-1);
        st.ResumeTiming();
    }
    report(st, ms, kind);
}

} // namespace

BENCHMARK(BM_ScrollStep)->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(BM_ScrollPass)->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
    return runQmlBenchmarks(argc, argv);
}
