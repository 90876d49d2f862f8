// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window with a library of 1,000 songs: time from loading the UI to its first painted frame,
// and the cost of adding one song (the action, the write and the redraw of the next frame).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <memory>

#include "app/dialogs/dialog_service.hpp"
#include "app/state/app_state.hpp"
#include "app/state/song_list_controller.hpp"
#include "bench/qml_bench_main.hpp"
#include "bench/silent_dialogs.hpp"
#include "core/library/library_ops.hpp"
#include "core/store/library_store.hpp"

using namespace cantiva;

namespace {

// Writes a library of generated songs to a temporary folder, which is removed with this object, so
// it has to outlive each Ui opened on its file.
struct Library {
    QTemporaryDir dir;
    std::filesystem::path file() const {
        return std::filesystem::path(dir.path().toStdString()) / "com.orrelby.cantiva" / "library.db";
    }
    explicit Library(int songs) {
        const Clock clock = Clock::fixed(1700000000000);
        LibraryState state;
        for (int i = 0; i < songs; ++i) {
            Song song = makeSong(clock, "歌曲 " + std::to_string(i),
                                 "清晨的风吹过山岗 我轻轻唱起这歌\n小河流淌着昨天的梦");
            // The clock stands still, so the index is added to keep the ids distinct whatever
            // makeSong derives from the time.
            song.id += "-" + std::to_string(i);
            // Of 1,000 songs, 143 are pinned and 200 are favourites; those at multiples of 35 are
            // both.
            song.isPinned = i % 7 == 0;
            song.isFavorite = i % 5 == 0;
            state.songs.push_back(std::move(song));
        }
        // Needs at least one song, as back() on an empty list is undefined.
        state.activeSongId = state.songs.back().id;
        // This store is a temporary, gone at the end of the statement, before a Ui opens the same
        // file with its own.
        LibraryStore(file()).save(state, 1700000000000);
    }
};

// The engine is declared after the state and the state after the dialogs, so the window is torn
// down first, while what it uses still exists.
struct Ui {
    SilentDialogs dialogs;
    std::unique_ptr<AppState> state;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;

    explicit Ui(const Library& library) {
        state = std::make_unique<AppState>(std::make_unique<LibraryStore>(library.file()), Clock::system(),
                                           &dialogs);
        AppState::setInstance(state.get());
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Cantiva/qml/Main.qml")));
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().value(0));
        // A fixed size, so that each run paints the same area.
        window->resize(1536, 864);
    }
    // Waits for the next frame to be drawn.
    void nextFrame() {
        bool swapped = false;
        auto c = QObject::connect(window, &QQuickWindow::afterRendering, [&] { swapped = true; });
        window->update();
        while (!swapped)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The lambda refers to the local flag, so it must not stay connected after this call
        // returns.
        QObject::disconnect(c);
    }
};

// The library is written once, outside the timing. Each iteration opens it in a new Ui, whose
// teardown comes after the time is set and is not counted.
void BM_FirstFrame(benchmark::State& st) {
    const Library library(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        QElapsedTimer timer;
        timer.start();
        Ui ui(library);
        ui.window->show();
        ui.nextFrame();
        st.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_FirstFrame)->Arg(1)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The window stays open throughout and the added songs remain, so the 30 iterations take the
// library from 1,000 songs towards 1,030.
void BM_AddSongWith1000Songs(benchmark::State& st) {
    const Library library(1000);
    Ui ui(library);
    ui.window->show();
    ui.nextFrame();
    auto* list = ui.engine->findChild<SongListController*>();
    int n = 0;
    for (auto _ : st) {
        QElapsedTimer timer;
        timer.start();
        list->openAddDialog();
        // The counter gives each new song its own name: 新歌 1, 新歌 2 and so on.
        list->submitDialog(QStringLiteral("新歌 %1").arg(++n), QString());
        ui.nextFrame();
        st.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_AddSongWith1000Songs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv) {
    return runQmlBenchmarks(argc, argv);
}
