// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Cost of one library write (serialise + store) and of loading, for libraries of growing size and
// for the shared fixtures' big library.
// The lyrics field writes on every keystroke, so the write must stay well inside a frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "core/library/library_document.hpp"
#include "core/library/library_ops.hpp"
#include "core/store/library_store.hpp"

using namespace cantiva;

namespace {

// Songs of about 2,000 characters in 40 lines with 50 annotations each.
LibraryState makeLibrary(int songs) {
    const Clock clock = Clock::fixed(1700000000000);
    const std::string line = "清晨的风吹过山岗 我轻轻唱起这歌小河流淌着昨天的梦把心事说给月亮听风在唱";
    LibraryState state;
    for (int i = 0; i < songs; ++i) {
        std::string lyrics;
        for (int l = 0; l < 40; ++l)
            lyrics += line + (l + 1 < 40 ? "\n" : "");
        Song song = makeSong(clock, "歌曲 " + std::to_string(i), lyrics);
        for (int a = 0; a < 50; ++a) {
            Annotation ann;
            ann.id = makeIdFrom(1700000000000 + a, 0x123456789abcdULL + static_cast<unsigned>(a));
            ann.type = a % 2 ? "note" : "mark";
            ann.text = a % 2 ? "气息不断" : "换气";
            ann.keys = {std::to_string(a % 40) + "-1", std::to_string(a % 40) + "-2",
                        std::to_string(a % 40) + "-3"};
            song.annotations.push_back(ann);
        }
        state.songs.push_back(std::move(song));
    }
    state.activeSongId = state.songs.front().id;
    return state;
}

struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        char tmpl[] = "/tmp/cantiva-bench-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
};

void BM_Serialise(benchmark::State& st) {
    const LibraryState library = makeLibrary(static_cast<int>(st.range(0)));
    std::size_t bytes = 0;
    for (auto _ : st) {
        const std::string text = serializeLibrary(library);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    st.counters["doc_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_WriteDocument(benchmark::State& st) {
    LibraryState library = makeLibrary(static_cast<int>(st.range(0)));
    TempFolder dir;
    LibraryStore store(dir.path / "library.db");
    std::int64_t now = 1;
    for (auto _ : st) {
        // A keystroke: the active song's lyrics change, then what changed is written.
        library.songs.edit(0).lyrics.push_back('a');
        if (store.save(library, ++now))
            st.SkipWithError("write failed");
    }
}

void BM_LoadLibrary(benchmark::State& st) {
    const std::string text = serializeLibrary(makeLibrary(static_cast<int>(st.range(0))));
    const Clock clock = Clock::fixed(1700000000000);
    const Song sample = makeSampleSong(clock);
    for (auto _ : st) {
        LoadResult r = loadLibrary(text, sample, clock);
        benchmark::DoNotOptimize(r.state.songs.size());
    }
}

// The shared fixture's big library (1,000 songs, about 10 MB), as the app reads it at start.
void BM_LoadBigFixture(benchmark::State& st) {
    TempFolder dir;
    const auto file = dir.path / "big.json";
    const std::string cmd = std::string("python3 '") + CANTIVA_FIXTURES "/make_library.py' big '" +
                            file.string() + "' > /dev/null";
    if (std::system(cmd.c_str()) != 0)
        return st.SkipWithError("cannot make the fixture (python3 and the shared fixtures are needed)");
    std::ostringstream buffer;
    buffer << std::ifstream(file).rdbuf();
    const std::string text = buffer.str();
    const Clock clock = Clock::fixed(1700000000000);
    const Song sample = makeSampleSong(clock);
    for (auto _ : st) {
        LoadResult r = loadLibrary(text, sample, clock);
        benchmark::DoNotOptimize(r.state.songs.size());
    }
    st.counters["doc_MB"] = static_cast<double>(text.size()) / 1e6;
}

} // namespace

BENCHMARK(BM_Serialise)->Arg(10)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDocument)->Arg(10)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLibrary)->Arg(10)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBigFixture)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
