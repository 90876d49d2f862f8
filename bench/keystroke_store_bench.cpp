// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One keystroke in the lyrics field, as far as the state owner: the lyrics edit, the commit and
// the store's write, on the UI thread. Libraries from the shared fixtures (small: one song of 200
// characters; big: 1,000 songs, the active one 5,000 characters). Counters: bytes handed to the
// file system per keystroke (wchar of /proc/self/io: database, log and checkpoints).
// Reference in the same run: the earlier way, the whole document serialised and stored as one
// value per keystroke.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/state/app_state.hpp"
#include "bench/fixture_library.hpp"
#include "bench/silent_dialogs.hpp"
#include "core/editor/annotation_ops.hpp"
#include "core/store/data_folder.hpp"
#include "core/store/sqlite_db.hpp"

using namespace cantiva;
using namespace cantiva::bench;

namespace {

void BM_KeystrokeCommit(benchmark::State& st) {
    QTemporaryDir home;
    const auto folder = seeded(home, kKinds[st.range(0)]);
    if (folder.empty())
        return st.SkipWithError("cannot seed the fixture (python3 and the shared fixtures are needed)");
    SilentDialogs dialogs;
    AppState state(std::make_unique<LibraryStore>(libraryFileIn(folder)), Clock::system(), &dialogs);
    state.saveInitial(); // the start-up write (converts the store)
    std::string lyrics = state.active().lyrics;
    const std::int64_t before = writtenBytes();
    for (auto _ : st) {
        lyrics += "啊";
        state.commit(editLyrics(state.library(), lyrics, state.now()));
    }
    st.counters["bytes_per_key"] = benchmark::Counter(static_cast<double>(writtenBytes() - before) /
                                                      static_cast<double>(st.iterations()));
    st.SetLabel(kKinds[st.range(0)]);
}

void BM_ReferenceWholeDocumentWrite(benchmark::State& st) {
    QTemporaryDir home;
    const auto folder = seeded(home, kKinds[st.range(0)]);
    if (folder.empty())
        return st.SkipWithError("cannot seed the fixture");
    const Clock clock = Clock::system();
    LibraryStore loader(libraryFileIn(folder), [](const std::string&) {});
    LibraryState library = loader.load(makeSampleSong(clock), clock).result.state;
    std::string error;
    auto db = sql::Db::open(home.path().toStdString() + "/reference.db", sql::Db::Mode::ReadWrite, error);
    db->exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
             "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    sql::Statement put = db->prepare("INSERT OR REPLACE INTO kv(key, value) VALUES('melodex-state-v1', ?1)");
    std::string lyrics = activeSong(library).lyrics;
    const std::int64_t before = writtenBytes();
    for (auto _ : st) {
        lyrics += "啊";
        library = editLyrics(library, lyrics, clock.nowMs());
        if (!put.bind(1, serializeLibrary(library)).run())
            return st.SkipWithError("write failed");
    }
    st.counters["bytes_per_key"] = benchmark::Counter(static_cast<double>(writtenBytes() - before) /
                                                      static_cast<double>(st.iterations()));
    st.SetLabel(kKinds[st.range(0)]);
}

} // namespace

BENCHMARK(BM_KeystrokeCommit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_ReferenceWholeDocumentWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(100);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
