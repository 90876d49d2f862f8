// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Opening the readings dialog for the active song of the shared fixtures' big library (5,000
// characters): the rows with their candidates, for the whole song and for all of it selected;
// the rows as the dialog's model hands them to the view; and saving every pick in one change.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>

#include "app/state/reading_row_model.hpp"
#include "core/editor/char_keys.hpp"
#include "core/editor/reading_ops.hpp"
#include "core/library/library_document.hpp"
#include "core/library/library_ops.hpp"

using namespace cantiva;

namespace {

const Clock kClock = Clock::fixed(1700000000000);

// The big fixture's library, made once; nullopt when python3 or the fixtures are missing.
const std::optional<LibraryState>& bigLibrary() {
    static const std::optional<LibraryState> library = []() -> std::optional<LibraryState> {
        char tmpl[] = "/tmp/cantiva-bench-XXXXXX";
        const std::filesystem::path dir = mkdtemp(tmpl);
        const auto file = dir / "big.json";
        const std::string cmd = std::string("python3 '") + CANTIVA_FIXTURES "/make_library.py' big '" +
                                file.string() + "' > /dev/null";
        const bool made = std::system(cmd.c_str()) == 0;
        std::ostringstream buffer;
        buffer << std::ifstream(file).rdbuf();
        std::filesystem::remove_all(dir);
        if (!made)
            return std::nullopt;
        return loadLibrary(buffer.str(), makeSampleSong(kClock), kClock).state;
    }();
    return library;
}

std::vector<CharKey> allKeys(const Song& song) {
    std::vector<CharKey> keys;
    const auto lines = lyricsLines(song.lyrics);
    for (std::size_t l = 0; l < lines.size(); ++l)
        for (std::size_t c = 0; c < lineChars(lines[l]).size(); ++c)
            keys.push_back(makeCharKey(l, c));
    return keys;
}

void BM_SongReadingRows(benchmark::State& st) {
    const auto& library = bigLibrary();
    if (!library)
        return st.SkipWithError("cannot make the fixture (python3 and the shared fixtures are needed)");
    const Song& song = activeSong(*library);
    const auto kind = st.range(0) ? ReadingKind::Jyutping : ReadingKind::Pinyin;
    std::size_t rows = 0;
    for (auto _ : st) {
        const auto out = songReadingRows(song, kind);
        rows = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    st.counters["rows"] = static_cast<double>(rows);
}

void BM_SelectedReadingRows(benchmark::State& st) {
    const auto& library = bigLibrary();
    if (!library)
        return st.SkipWithError("cannot make the fixture (python3 and the shared fixtures are needed)");
    const Song& song = activeSong(*library);
    const auto keys = allKeys(song);
    for (auto _ : st) {
        const auto out = readingRows(song, keys, ReadingKind::Pinyin);
        benchmark::DoNotOptimize(out.data());
    }
    st.counters["keys"] = static_cast<double>(keys.size());
}

// Rows, then the model's reset and the cells of every line as the view would ask for them.
void BM_DialogModel(benchmark::State& st) {
    const auto& library = bigLibrary();
    if (!library)
        return st.SkipWithError("cannot make the fixture (python3 and the shared fixtures are needed)");
    const Song& song = activeSong(*library);
    ReadingRowModel model;
    for (auto _ : st) {
        const auto rows = songReadingRows(song, ReadingKind::Pinyin);
        model.setRows(&rows, true);
        for (int i = 0; i < model.rowCount(); ++i)
            benchmark::DoNotOptimize(model.data(model.index(i), ReadingRowModel::CellsRole));
        model.setRows(nullptr, true);
    }
}

void BM_ApplyAllReadings(benchmark::State& st) {
    const auto& library = bigLibrary();
    if (!library)
        return st.SkipWithError("cannot make the fixture (python3 and the shared fixtures are needed)");
    const auto rows = songReadingRows(activeSong(*library), ReadingKind::Pinyin);
    for (auto _ : st) {
        auto step = applyReadings(*library, rows, ReadingKind::Pinyin, kClock);
        benchmark::DoNotOptimize(step.library.songs.size());
    }
}

} // namespace

BENCHMARK(BM_SongReadingRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectedReadingRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DialogModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyAllReadings)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
