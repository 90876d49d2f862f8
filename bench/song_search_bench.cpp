// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One keystroke in the song search field, on the UI thread, with the shared fixture libraries
// (small: one song of 200 characters; big: 1,000 songs of 2,000 characters and more). The
// keystrokes type and delete a phrase of some song's lyrics, a song's name and a text that is
// nowhere (which has to look through every song), over and over. Counters: the median and the
// worst keystroke in milliseconds.
//   BM_SearchKeystroke  the search alone (the query folded and compared, the found songs listed)
//   BM_PinyinKeystroke  the same, typing and deleting the pinyin of a song's name in full and by
//                       initials (every fixture song is named 歌曲<n>, so every name matches), and
//                       letters of that name's pinyin that match no name; no keystroke is answered
//                       from the answers kept of earlier queries
//   BM_WindowKeystroke  the whole way in the window: the action, the list model's rows and the
//                       next frame with the list's new entries
//   BM_FoldLibrary      folding every song, as at start-up (a change folds only the songs it made)
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

#include "app/state/app_state.hpp"
#include "app/state/song_list_controller.hpp"
#include "bench/fixture_library.hpp"
#include "bench/qml_bench_main.hpp"
#include "bench/silent_dialogs.hpp"
#include "core/library/library_ops.hpp"
#include "core/songs/song_search.hpp"
#include "core/store/data_folder.hpp"
#include "core/store/library_store.hpp"
#include "core/text/utf8.hpp"

using namespace cantiva;
using namespace cantiva::bench;

namespace {

// Each step's text, as the field holds it after one key.
std::vector<std::string> keystrokes(const LibraryState& library) {
    const Song& song = library.songs[library.songs.size() / 2];
    const std::u32string lyrics = text::decode(song.lyrics);
    const std::u32string phrase = lyrics.substr(lyrics.size() / 2, std::min<std::size_t>(4, lyrics.size()));
    std::vector<std::string> steps;
    const auto typeAndDelete = [&](const std::vector<std::string>& prefixes) {
        steps.insert(steps.end(), prefixes.begin(), prefixes.end());
        steps.insert(steps.end(), prefixes.rbegin() + 1, prefixes.rend());
        steps.emplace_back();
    };
    std::vector<std::string> prefixes;
    for (std::size_t k = 1; k <= phrase.size(); ++k)
        prefixes.push_back(text::encode(phrase.substr(0, k)));
    typeAndDelete(prefixes);
    prefixes = {song.name.substr(0, song.name.size() - 1), song.name}; // an input method hands over words
    typeAndDelete(prefixes);
    prefixes.clear();
    for (const std::string nowhere = "no such song"; prefixes.size() < nowhere.size();)
        prefixes.push_back(nowhere.substr(0, prefixes.size() + 1));
    typeAndDelete(prefixes);
    return steps;
}

// Each step's text while typing and deleting the fixture names' pinyin.
std::vector<std::string> pinyinKeystrokes() {
    std::vector<std::string> steps;
    for (const std::string typed : {"gequ", "gq", "quge"}) {
        for (std::size_t k = 1; k <= typed.size(); ++k)
            steps.push_back(typed.substr(0, k));
        for (std::size_t k = typed.size() - 1; k > 0; --k)
            steps.push_back(typed.substr(0, k));
        steps.emplace_back();
    }
    return steps;
}

LibraryState loadFixture(const QTemporaryDir& home, const char* kind) {
    const auto folder = seeded(home, kind);
    if (folder.empty())
        return {};
    const Clock clock = Clock::system();
    LibraryStore store(libraryFileIn(folder), [](const std::string&) {});
    return store.load(makeSampleSong(clock), clock).result.state;
}

// Times each iteration of `key(step)` (after an untimed `prepare()`) and reports the median and
// worst of them.
template <typename Key, typename Prepare = void (*)()>
void timeKeystrokes(
    benchmark::State& st, const std::vector<std::string>& steps, Key key, Prepare prepare = [] {}) {
    std::vector<double> ms;
    std::size_t next = 0;
    for (auto _ : st) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        key(steps[next++ % steps.size()]);
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        st.SetIterationTime(seconds);
        ms.push_back(seconds * 1e3);
    }
    std::sort(ms.begin(), ms.end());
    st.counters["median_ms"] = ms[ms.size() / 2];
    st.counters["worst_ms"] = ms.back();
}

void BM_SearchKeystroke(benchmark::State& st) {
    QTemporaryDir home;
    const LibraryState library = loadFixture(home, kKinds[st.range(0)]);
    if (library.songs.empty())
        return st.SkipWithError("cannot seed the fixture (python3 and the shared fixtures are needed)");
    songs::SongSearch search;
    search.setSongs(library.songs);
    std::size_t found = 0;
    timeKeystrokes(st, keystrokes(library), [&](const std::string& query) {
        search.setQuery(query);
        found += search.found().size();
    });
    benchmark::DoNotOptimize(found);
    st.SetLabel(kKinds[st.range(0)]);
}

void BM_PinyinKeystroke(benchmark::State& st) {
    QTemporaryDir home;
    const LibraryState library = loadFixture(home, kKinds[st.range(0)]);
    if (library.songs.empty())
        return st.SkipWithError("cannot seed the fixture (python3 and the shared fixtures are needed)");
    // Between keystrokes, one song changes back and forth, so that the search forgets the answers
    // it kept and every keystroke compares (as typing something new does).
    SharedSongs changed = library.songs;
    changed.edit(0);
    songs::SongSearch search;
    search.setSongs(library.songs);
    std::size_t found = 0;
    bool flip = false;
    timeKeystrokes(
        st, pinyinKeystrokes(),
        [&](const std::string& query) {
            search.setQuery(query);
            found += search.found().size();
        },
        [&] { search.setSongs((flip = !flip) ? changed : library.songs); });
    benchmark::DoNotOptimize(found);
    st.SetLabel(kKinds[st.range(0)]);
}

void BM_WindowKeystroke(benchmark::State& st) {
    QTemporaryDir home;
    const auto folder = seeded(home, kKinds[st.range(0)]);
    if (folder.empty())
        return st.SkipWithError("cannot seed the fixture (python3 and the shared fixtures are needed)");
    SilentDialogs dialogs;
    AppState state(std::make_unique<LibraryStore>(libraryFileIn(folder)), Clock::system(), &dialogs);
    AppState::setInstance(&state);
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Cantiva/qml/Main.qml")));
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    auto* list = engine.findChild<SongListController*>();
    if (!window || !list)
        return st.SkipWithError("the window did not load");
    window->resize(1536, 864);
    window->show();
    const auto nextFrame = [&] {
        bool swapped = false;
        auto c = QObject::connect(window, &QQuickWindow::afterRendering, [&] { swapped = true; });
        window->update();
        while (!swapped)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QObject::disconnect(c);
    };
    nextFrame();
    timeKeystrokes(st, keystrokes(state.library()), [&](const std::string& query) {
        list->setSearchQuery(QString::fromStdString(query));
        nextFrame();
    });
    st.SetLabel(kKinds[st.range(0)]);
}

void BM_FoldLibrary(benchmark::State& st) {
    QTemporaryDir home;
    const LibraryState library = loadFixture(home, kKinds[st.range(0)]);
    if (library.songs.empty())
        return st.SkipWithError("cannot seed the fixture (python3 and the shared fixtures are needed)");
    for (auto _ : st) {
        songs::SongSearch search;
        search.setSongs(library.songs);
        benchmark::DoNotOptimize(search);
    }
    st.SetLabel(kKinds[st.range(0)]);
}

} // namespace

BENCHMARK(BM_SearchKeystroke)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);
BENCHMARK(BM_PinyinKeystroke)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);
BENCHMARK(BM_WindowKeystroke)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);
BENCHMARK(BM_FoldLibrary)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
    return runQmlBenchmarks(argc, argv);
}
