// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The poster beyond the PNG, for songs of 12, 250 and 700 lines (a mark on every third line, a
// note on every fifth):
// - BM_PreviewOpen: opening the preview dialog until its first frame is on screen (offscreen
//   window), with rss_MB: what the process holds more while it is open than before.
// - BM_PreviewScroll: one wheel-sized scroll step of the open preview to its next frame.
// - BM_Pdf: the vector PDF of the poster (A4), with its size in kB.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <fstream>
#include <unistd.h>

#include "app/state/app_state.hpp"
#include "bench/qml_bench_main.hpp"
#include "bench/silent_dialogs.hpp"
#include "core/editor/char_keys.hpp"
#include "core/store/library_store.hpp"
#include "render/poster_fonts.hpp"
#include "render/poster_paper.hpp"

using namespace cantiva;

namespace {

Song songOf(int lines) {
    Song s;
    s.name = "晨光里的小河";
    for (int i = 0; i < lines; ++i)
        s.lyrics += "清晨的风吹过山岗我轻轻唱起这歌\n";
    for (int i = 0; i < lines; i += 3)
        s.annotations.push_back(Annotation{
            "m" + std::to_string(i), "mark", "换气", {makeCharKey(static_cast<std::size_t>(i), 2)}, {}});
    // Lines such as 0 and 15 get both a mark and a note. The notes sit on character 4 and the
    // marks on character 2, so the two never share a character.
    for (int i = 0; i < lines; i += 5)
        s.annotations.push_back(Annotation{
            "n" + std::to_string(i), "note", "轻声", {makeCharKey(static_cast<std::size_t>(i), 4)}, {}});
    return s;
}

// Counts the pages now in memory, not the peak, so it can fall again. With 4096-byte pages, 25600
// resident pages give 100 MB.
double residentMB() {
    std::ifstream statm("/proc/self/statm");
    // Both start at 0, so an unreadable statm gives 0 MB.
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Members are destroyed in reverse order: the engine with its window goes before the state it
// shows, the state before the dialogs it points to, and the folder holding the database last.
struct Preview {
    QTemporaryDir home;
    SilentDialogs dialogs;
    std::unique_ptr<AppState> state;
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
    QQuickItem* flick = nullptr;

    explicit Preview(int lines) {
        state = std::make_unique<AppState>(
            std::make_unique<LibraryStore>(std::filesystem::path(home.path().toStdString()) / "library.db"),
            Clock::system(), &dialogs);
        LibraryState next = state->library();
        Song song = songOf(lines);
        // The generated song takes over the id of the song it replaces, so that whatever refers to
        // that song by id still finds one.
        song.id = next.songs.at(0).id;
        next.songs.edit(0) = song;
        state->commit(next);
        // Set before the QML is loaded, as the QML gets no state handed to it here.
        AppState::setInstance(state.get());
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.loadData(R"(
            import QtQuick
            import Cantiva
            Window {
                width: 1400; height: 900; visible: true
                PosterPreviewDialog { z: 200; anchors.fill: parent }
            })");
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
        flick = window->findChild<QQuickItem*>(QStringLiteral("poster-preview-flick"));
        settle();
    }
    // Handles events for a fixed 200 ms, so that work left over from loading is not counted in the
    // first measurement.
    void settle() {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 200)
            QCoreApplication::processEvents();
    }
    // Runs until the window has drawn a frame.
    void nextFrame() {
        QEventLoop loop;
        // Connected before the update is requested, so the frame cannot slip by unnoticed.
        QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
        // Bounds the wait: without a frame the loop ends after 5 s instead of hanging, and that
        // time goes into the measurement.
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        window->update();
        loop.exec();
    }
};

void BM_PreviewOpen(benchmark::State& st) {
    Preview p(static_cast<int>(st.range(0)));
    double grown = 0;
    for (auto _ : st) {
        const double before = residentMB();
        QElapsedTimer timer;
        timer.start();
        p.state->setPosterPreviewOpen(true);
        p.nextFrame();
        st.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        // Keeps the largest growth of all iterations, since a later opening may reuse memory the
        // process still holds and so grow less.
        grown = std::max(grown, residentMB() - before);
        // Closing and its frame come after the time is set, so they are not measured, and the next
        // iteration starts from a closed dialog.
        p.state->setPosterPreviewOpen(false);
        p.nextFrame();
    }
    st.counters["rss_MB"] = grown;
}
BENCHMARK(BM_PreviewOpen)->Arg(12)->Arg(250)->Arg(700)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PreviewScroll(benchmark::State& st) {
    Preview p(static_cast<int>(st.range(0)));
    p.state->setPosterPreviewOpen(true);
    p.nextFrame();
    // The largest contentY that still fills the view, read after a frame with the dialog open.
    const double bottom = p.flick->property("contentHeight").toDouble() - p.flick->height();
    double y = 0;
    for (auto _ : st) {
        // Jumps back to the top when the next step would pass the end: with bottom at 150, y runs
        // 60, 120, 0, 60.
        y = y + 60 > bottom ? 0 : y + 60;
        QElapsedTimer timer;
        timer.start();
        p.flick->setProperty("contentY", y);
        p.nextFrame();
        st.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_PreviewScroll)->Arg(12)->Arg(250)->Arg(700)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Pdf(benchmark::State& st) {
    const Song song = songOf(static_cast<int>(st.range(0)));
    // Layout and fonts are made once outside the loop, so only the PDF rendering is measured.
    const poster::PosterLayout layout = layoutPosterWithFonts(song);
    const PosterFonts fonts = PosterFonts::resolve();
    qsizetype bytes = 0;
    int pages = 0;
    for (auto _ : st) {
        const PosterPdf pdf = renderPosterPdf(layout, fonts, QPageSize(QPageSize::A4), QStringLiteral("t"));
        bytes = pdf.bytes.size();
        pages = pdf.pageCount;
        benchmark::DoNotOptimize(pdf.bytes.data());
    }
    st.counters["file_kB"] = static_cast<double>(bytes) / 1024.0;
    st.counters["pages"] = pages;
}
BENCHMARK(BM_Pdf)->Arg(12)->Arg(250)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runQmlBenchmarks(argc, argv);
}
