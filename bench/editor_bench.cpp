// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The lyrics board's rebuild after one keystroke in the lyrics and after one cell entered during a
// drag, on 5,000 characters in 200 lines with 500 annotations.
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include "app/board/lyrics_board.hpp"
#include "core/editor/annotation_ops.hpp"
#include "core/editor/char_keys.hpp"
#include "core/library/library_ops.hpp"
#include "render/font_stacks.hpp"

using namespace cantiva;

namespace {

// Builds one large song with a fixed pattern, so runs are comparable, and feeds it to a
// LyricsBoard in three ways: rebuilt after a typed letter, rebuilt unchanged, and refreshed with a
// new selection. The library itself is built outside the timed loops.
LibraryState bigLibrary() {
    static const char* const kChars[] = {"春", "眠", "不", "觉", "晓", "处", "闻",
                                         "啼", "鸟", "夜", "来", "风", " "};
    Song song;
    song.id = "s";
    for (int line = 0; line < 200; ++line) {
        for (int ch = 0; ch < 25; ++ch)
            song.lyrics += kChars[(line * 7 + ch * 3) % 13];
        if (line < 199)
            song.lyrics += "\n";
    }
    const auto lines = lyricsLines(song.lyrics);
    for (int i = 0; i < 500; ++i) {
        const std::size_t line = static_cast<std::size_t>(i % 200);
        // The start is 0, 5, 10 or 15, so three cells always fit in a line of 25. As 200 is a
        // multiple of 4, annotations 0, 200 and 400 share the same cells and overlap.
        const std::size_t start = static_cast<std::size_t>((i * 5) % 20);
        Annotation a;
        a.id = "a" + std::to_string(i);
        a.type = i % 2 ? "note" : "mark";
        a.text = i % 2 ? "气息不断" : "换气";
        for (std::size_t c = start; c < start + 3; ++c)
            if (lineChars(lines[line])[c] != " ")
                a.keys.push_back(makeCharKey(line, c));
        song.annotations.push_back(a);
    }
    return LibraryState{{song}, "s"};
}

void BM_RebuildAfterKeystroke(benchmark::State& state) {
    const LibraryState library = bigLibrary();
    LyricsBoard board;
    board.rebuild(activeSong(library));
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        // Each round starts from the original song, so the text does not grow, and the alternating
        // letter makes it differ from the one the board last saw. The edit itself is timed along
        // with the rebuild.
        const std::string typed = activeSong(library).lyrics + (flip ? "x" : "y");
        const LibraryState next = editLyrics(library, typed, 1);
        board.rebuild(activeSong(next));
        board.refreshSelection({});
    }
}
BENCHMARK(BM_RebuildAfterKeystroke)->Unit(benchmark::kMillisecond);

// The same with the 500 annotations kept, as when another song with that many becomes active.
void BM_RebuildWithAnnotations(benchmark::State& state) {
    const LibraryState library = bigLibrary();
    LyricsBoard board;
    for (auto _ : state)
        board.rebuild(activeSong(library));
}
BENCHMARK(BM_RebuildWithAnnotations)->Unit(benchmark::kMillisecond);

void BM_CellEnteredDuringDrag(benchmark::State& state) {
    const LibraryState library = bigLibrary();
    LyricsBoard board;
    board.rebuild(activeSong(library));
    Selection selection = pressCell(clearSelection(), "100-0");
    for (std::size_t c = 1; c < 20; ++c)
        selection = enterCell(selection, makeCharKey(100, c));
    std::size_t next = 0;
    for (auto _ : state) {
        // Alternate between adding a key and a fresh press, so each step changes one cell.
        Selection s = enterCell(selection, makeCharKey(101 + (next++ % 50), 1));
        board.refreshSelection(s.selectedKeys);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_CellEnteredDuringDrag)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Set before the application object is made, because Qt picks its platform plugin there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    applyApplicationFont();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
