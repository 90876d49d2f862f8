// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Undo with the shared fixture libraries (small: one song of 200 characters; big: 1,000 songs, the
// active one 5,000 characters).
// - BM_UndoTypingRun: one undo of a 20-key typing run, as far as the state owner (the history
//   step, the write of the song's row, the notifications), on the UI thread. bytes_per_undo: what
//   it handed to the file system (wchar of /proc/self/io). Reference in the same run: one keystroke.
// - BM_HistoryMemory: the history's own heap after 2,000 keystrokes in the active song, each
//   keystroke a step of its own (a pause before every key: the worst case) or in runs of 20 keys.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "app/state/app_state.hpp"
#include "bench/fixture_library.hpp"
#include "bench/silent_dialogs.hpp"
#include "core/editor/annotation_ops.hpp"
#include "core/store/data_folder.hpp"

using namespace cantiva;
using namespace cantiva::bench;

namespace {

// A clock the benchmark moves on by hand, so typing runs end where it says.
struct ManualClock {
    std::shared_ptr<std::int64_t> now = std::make_shared<std::int64_t>(1'800'000'000'000);
    Clock clock() const {
        Clock c = Clock::system();
        c.nowMs = [now = now] { return *now; };
        return c;
    }
};

void BM_UndoTypingRun(benchmark::State& st) {
    QTemporaryDir home;
    const auto folder = seeded(home, kKinds[st.range(0)]);
    if (folder.empty())
        return st.SkipWithError("cannot seed the fixture (python3 and the shared fixtures are needed)");
    SilentDialogs dialogs;
    ManualClock time;
    AppState state(std::make_unique<LibraryStore>(libraryFileIn(folder)), time.clock(), &dialogs);
    state.saveInitial();
    std::int64_t bytes = 0;
    for (auto _ : st) {
        st.PauseTiming();
        *time.now += 5000; // a new run
        std::string lyrics = state.active().lyrics;
        for (int k = 0; k < 20; ++k) {
            lyrics += "啊";
            *time.now += 100;
            state.commit(editLyrics(state.library(), lyrics, state.now()));
        }
        const std::int64_t before = writtenBytes();
        st.ResumeTiming();
        state.history().undo();
        st.PauseTiming();
        bytes += writtenBytes() - before;
        st.ResumeTiming();
    }
    st.counters["bytes_per_undo"] =
        benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(st.iterations()));
    st.SetLabel(kKinds[st.range(0)]);
}

void BM_ReferenceKeystroke(benchmark::State& st) {
    QTemporaryDir home;
    const auto folder = seeded(home, kKinds[st.range(0)]);
    if (folder.empty())
        return st.SkipWithError("cannot seed the fixture");
    SilentDialogs dialogs;
    AppState state(std::make_unique<LibraryStore>(libraryFileIn(folder)), Clock::system(), &dialogs);
    state.saveInitial();
    std::string lyrics = state.active().lyrics;
    for (auto _ : st) {
        lyrics += "啊";
        state.commit(editLyrics(state.library(), lyrics, state.now()));
    }
    st.SetLabel(kKinds[st.range(0)]);
}

std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

// range(0): the fixture; range(1): keys per typing run (1: every key a step).
void BM_HistoryMemory(benchmark::State& st) {
    QTemporaryDir home;
    const auto folder = seeded(home, kKinds[st.range(0)]);
    if (folder.empty())
        return st.SkipWithError("cannot seed the fixture");
    const Clock clock = Clock::system();
    LibraryStore store(libraryFileIn(folder), [](const std::string&) {});
    const LibraryState start = store.load(makeSampleSong(clock), clock).result.state;
    for (auto _ : st) {
        LibraryState library = start;
        auto history = std::make_unique<LibraryHistory>();
        std::string lyrics = activeSong(library).lyrics;
        std::int64_t now = 0;
        for (int k = 0; k < 2000; ++k) {
            lyrics += "啊";
            now += k % st.range(1) == 0 ? 5000 : 100;
            LibraryState next = editLyrics(library, lyrics, now);
            history->record(library, next, now);
            library = std::move(next);
        }
        const std::size_t withHistory = heapInUse();
        const auto steps = static_cast<double>(history->size());
        history.reset();
        const std::size_t withoutHistory = heapInUse();
        st.counters["history_MB"] = static_cast<double>(withHistory - withoutHistory) / (1024.0 * 1024.0);
        st.counters["steps"] = steps;
    }
    st.SetLabel(kKinds[st.range(0)]);
}

} // namespace

BENCHMARK(BM_UndoTypingRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_ReferenceKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_HistoryMemory)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 20})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
