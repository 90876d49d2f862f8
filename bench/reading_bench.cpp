// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Opening the readings dialog for the active song of the shared fixtures' big library (5,000
// characters): the rows with their candidates, each line read by its words, for the whole song and
// for all of it selected; the lines' readings alone; the rows as the dialog's model hands them to
// the view; saving every pick in one change; and carrying the readings through lyrics edits.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>

#include "app/state/reading_row_model.hpp"
#include "core/editor/char_keys.hpp"
#include "core/editor/reading_carry.hpp"
#include "core/editor/reading_ops.hpp"
#include "core/library/library_document.hpp"
#include "core/library/library_ops.hpp"
#include "core/readings/line_readings.hpp"
#include "core/text/utf8.hpp"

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

// The segmentation and the choices alone, line by line.
void BM_LineReadings(benchmark::State& st) {
    const auto& library = bigLibrary();
    if (!library)
        return st.SkipWithError("cannot make the fixture (python3 and the shared fixtures are needed)");
    std::vector<std::u32string> lines;
    std::size_t chars = 0;
    for (const auto& line : lyricsLines(activeSong(*library).lyrics)) {
        lines.push_back(text::decodeWtf8(line));
        chars += lines.back().size();
    }
    const auto language = st.range(0) ? ReadingLanguage::Cantonese : ReadingLanguage::Mandarin;
    for (auto _ : st)
        for (const auto& line : lines)
            benchmark::DoNotOptimize(lineReadings(line, language).data());
    st.counters["chars"] = static_cast<double>(chars);
}

// Every character read, then the lyrics edited: range 0 types one character in the middle,
// 1 edits both ends and the middle (the diff spans the whole song), 2 replaces every line.
void BM_CarryReadings(benchmark::State& st) {
    const auto& library = bigLibrary();
    if (!library)
        return st.SkipWithError("cannot make the fixture (python3 and the shared fixtures are needed)");
    const auto read = preselectSongReadings(*library, activeSong(*library).id, ReadingKind::Pinyin, kClock);
    const Song& song = activeSong(read.library);
    const std::string& before = song.lyrics;
    std::string after = before;
    const auto middle = before.find('\n', before.size() / 2) + 1;
    if (st.range(0) == 0) {
        after.insert(middle, "啊");
    } else if (st.range(0) == 1) {
        after = "新的" + after;
        after.insert(middle + 6, "插入");
        after += "结尾";
    } else {
        after.clear();
        for (const auto& line : lyricsLines(before))
            after += "改" + line.substr(line.size() / 2) + "\n";
    }
    std::size_t kept = 0, readings = 0;
    for (const auto& a : song.annotations)
        readings += readingKindOf(a).has_value();
    for (auto _ : st) {
        const auto out = carryReadings(before, after, song.annotations);
        kept = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    st.counters["readings"] = static_cast<double>(readings);
    st.counters["kept"] = static_cast<double>(kept);
}

} // namespace

BENCHMARK(BM_LineReadings)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarryReadings)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SongReadingRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectedReadingRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DialogModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyAllReadings)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
