// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Importing 100 lyrics files (GBK and UTF-16 .lrc, UTF-8 .txt, about 2.5 KB each): the core's
// decoding, LRC rules and song making alone, and the app's whole drop (one step, one write) on a
// library of 1,000 songs.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <fstream>

#include "app/state/app_state.hpp"
#include "core/import/lyrics_import.hpp"
#include "core/store/data_folder.hpp"
#include "qtcore/legacy_text_decoder.hpp"
#include "silent_dialogs.hpp"

using namespace cantiva;

namespace {

// Also scales the files_per_s counter. The 40 and 70 limits in writeFiles are fixed, so raising
// this adds only .txt files.
constexpr int kFiles = 100;

// Makes 60 timed lines three seconds apart under a title and artist tag. The last one, l = 59,
// falls at 177 s and gets the tag [02:57.59].
std::string lrcText(int n) {
    std::string text = "[ti:歌曲 " + std::to_string(n) + "]\n[ar:歌手]\n";
    for (int l = 0; l < 60; ++l) {
        const int s = l * 3;
        char tag[16];
        std::snprintf(tag, sizeof tag, "[%02d:%02d.%02d]", s / 60, s % 60, l % 100);
        text += std::string(tag) + "清晨的风吹过山岗 我轻轻唱起这歌\n";
    }
    return text;
}

std::string encoded(const std::string& utf8, QStringConverter::Encoding encoding, bool bom) {
    QStringEncoder encoder(encoding,
                           bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    // encode() returns a lazy result; the conversion to QByteArray is what runs the encoder.
    return QByteArray(encoder.encode(QString::fromStdString(utf8))).toStdString();
}

std::string gbk(const std::string& utf8) {
    // Chosen by name because the Encoding enum has no entry for it. GB18030 extends GBK, and the
    // characters used here have the same two-byte codes in both.
    QStringEncoder encoder("GB18030");
    return QByteArray(encoder.encode(QString::fromStdString(utf8))).toStdString();
}

// 40 GBK .lrc, 30 UTF-16 .lrc with a BOM, 30 UTF-8 .txt.
QStringList writeFiles(const QTemporaryDir& dir) {
    QStringList paths;
    for (int i = 0; i < kFiles; ++i) {
        std::string bytes;
        QString name;
        if (i < 40) {
            bytes = gbk(lrcText(i));
            name = QStringLiteral("gbk-%1.lrc").arg(i);
        } else if (i < 70) {
            bytes = encoded(lrcText(i), QStringConverter::Utf16LE, true);
            name = QStringLiteral("utf16-%1.lrc").arg(i);
        } else {
            for (int l = 0; l < 60; ++l)
                bytes += "清晨的风吹过山岗 我轻轻唱起这歌\r\n";
            name = QStringLiteral("歌曲-%1.txt").arg(i);
        }
        paths << dir.filePath(name);
        // The temporary stream closes at the end of the statement, so each file is complete on
        // disk before its path is used.
        std::ofstream(paths.back().toStdString(), std::ios::binary) << bytes;
    }
    return paths;
}

LibraryState thousandSongs() {
    const Clock clock = Clock::system();
    LibraryState state;
    for (int i = 0; i < 1000; ++i)
        state.songs.push_back(makeSong(clock, "歌曲 " + std::to_string(i), lrcText(i)));
    state.activeSongId = state.songs[0].id;
    return state;
}

void BM_ImportFilesCore(benchmark::State& st) {
    QTemporaryDir dir;
    const QStringList paths = writeFiles(dir);
    const LibraryState library = thousandSongs();
    const Clock clock = Clock::system();
    for (auto _ : st) {
        std::vector<import::ImportedLyrics> songs;
        for (const QString& p : paths)
            songs.push_back(*import::importLyricsFile(p.toStdString(), decodeLegacyText).lyrics);
        // The library is const and the result is dropped, so each pass adds to the same 1,000
        // songs.
        benchmark::DoNotOptimize(import::addImportedSongs(library, clock, songs));
    }
    // The rate multiplies by the iteration count: passes of 50 ms each would give 100 / 0.05 =
    // 2,000 files per second.
    st.counters["files_per_s"] = benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_DropFilesOnApp(benchmark::State& st) {
    QTemporaryDir dir, home;
    const QStringList paths = writeFiles(dir);
    const auto folder = std::filesystem::path(home.path().toStdString());
    {
        LibraryStore store(libraryFileIn(folder));
        store.load(makeSampleSong(Clock::system()), Clock::system());
        store.save(thousandSongs(), 1);
    }
    SilentDialogs dialogs;
    AppState state(std::make_unique<LibraryStore>(libraryFileIn(folder)), Clock::system(), &dialogs);
    for (auto _ : st) {
        state.importer().importFilePaths(paths);
        st.PauseTiming();
        state.history().undo(); // back to 1,000 songs
        st.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_ImportFilesCore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DropFilesOnApp)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The application object must outlive the Qt code that the benchmarks run, so it is made first
    // and lasts until main returns.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
