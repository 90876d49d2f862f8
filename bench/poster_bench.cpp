// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Poster export speed: layout, paint, PNG encode, base64 round trip and write, and the whole export
// as the app runs it (bands painted and compressed on all cores) and as cantiva-export runs it (the
// same without the base64 round trip), for a 12-line poster (about
// 3000 × 4200 image px) and a 60-line one (capped at 16384 px). Peak memory is the process's
// maximum resident size after each benchmark.
#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "bench/process_measures.hpp"
#include "core/commands/base64.hpp"
#include "core/commands/save_png.hpp"
#include "render/font_stacks.hpp"
#include "render/png_band_encoder.hpp"
#include "render/poster_fonts.hpp"
#include "render/poster_renderer.hpp"

using namespace cantiva::bench;

namespace {

using namespace cantiva;

const char* const kLines[] = {
    "晚风轻轻吹过 小城的街角",  "我把心事写进泛黄的信纸",      "路灯一盏一盏点亮回家的路",
    "你说春天会在山那边等我",   "雨落在窗前 像一首没唱完的歌", "我们沿着河岸慢慢地走",
    "把昨天的梦轻轻放进口袋",   "风吹散了云 也吹散了忧愁",     "听见远方传来熟悉的旋律",
    "每一个音符都写着你的名字", "月光洒在安静的小路上",        "唱吧 唱给明天的自己",
};

Song benchSong(int lines) {
    Song s;
    s.id = "bench";
    s.name = "晚风里的小城";
    for (int l = 0; l < lines; ++l) {
        if (l)
            s.lyrics += "\n";
        s.lyrics += kLines[l % 12];
        const std::string n = std::to_string(l);
        s.annotations.push_back({"m" + n, "mark", l % 2 ? "⤴" : "换气", {n + "-1", n + "-2", n + "-3"}, {}});
        s.annotations.push_back({"n" + n, "note", "气息不断", {n + "-5", n + "-6"}, {}});
    }
    return s;
}

double g_baselineRssMb = 0; // after Qt and the fonts are up, before any poster

void report(benchmark::State& state, const PosterImageSize& size) {
    state.counters["image_w"] = size.width;
    state.counters["image_h"] = size.height;
    state.counters["peak_rss_MB"] = peakRssMb();
    state.counters["base_rss_MB"] = g_baselineRssMb;
}

const QString kOut = QDir::temp().filePath(QStringLiteral("cantiva-poster-bench.png"));

// The whole export: layout, banded paint + compress on all cores, data URL, host write.
void BM_ExportEndToEnd(benchmark::State& state) {
    const Song song = benchSong(static_cast<int>(state.range(0)));
    const PosterFonts fonts = PosterFonts::resolve();
    PosterImageSize size;
    for (auto _ : state) {
        const poster::PosterLayout layout = layoutPosterWithFonts(song);
        const PosterPng png = renderPosterPng(layout, fonts);
        const auto error = save_png_base64(kOut.toStdString(), pngDataUrl(png.bytes));
        benchmark::DoNotOptimize(error);
        size = exportImageSize(layout);
    }
    report(state, size);
}

// The whole export as cantiva-export runs it: the PNG bytes written as they are.
void BM_ExportToolEndToEnd(benchmark::State& state) {
    const Song song = benchSong(static_cast<int>(state.range(0)));
    const PosterFonts fonts = PosterFonts::resolve();
    PosterImageSize size;
    for (auto _ : state) {
        const poster::PosterLayout layout = layoutPosterWithFonts(song);
        const PosterPng png = renderPosterPng(layout, fonts);
        const auto error = savePngBytes(kOut.toStdString(), png.bytes);
        benchmark::DoNotOptimize(error);
        size = exportImageSize(layout);
    }
    report(state, size);
}

void BM_Layout(benchmark::State& state) {
    const Song song = benchSong(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(layoutPosterWithFonts(song));
}

// Painting the whole bitmap on one thread.
void BM_Paint(benchmark::State& state) {
    const poster::PosterLayout layout = layoutPosterWithFonts(benchSong(static_cast<int>(state.range(0))));
    const PosterFonts fonts = PosterFonts::resolve();
    for (auto _ : state)
        benchmark::DoNotOptimize(renderPosterImage(layout, fonts));
    report(state, exportImageSize(layout));
}

// Sub filter + zlib level 1, one thread, one band.
void BM_EncodePng(benchmark::State& state) {
    const poster::PosterLayout layout = layoutPosterWithFonts(benchSong(static_cast<int>(state.range(0))));
    const QImage image = renderPosterImage(layout, PosterFonts::resolve());
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = encodePng(image).size();
    state.counters["png_MB"] = static_cast<double>(bytes) / 1e6;
}

// Qt's own PNG writer at its default settings, for comparison.
void BM_EncodePngQtWriter(benchmark::State& state) {
    const poster::PosterLayout layout = layoutPosterWithFonts(benchSong(static_cast<int>(state.range(0))));
    const QImage image = renderPosterImage(layout, PosterFonts::resolve());
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "png").write(image);
        bytes = buffer.size();
    }
    state.counters["png_MB"] = static_cast<double>(bytes) / 1e6;
}

// The data URL made and decoded again (what crossing to the host costs), then the write.
void BM_Base64RoundTrip(benchmark::State& state) {
    const poster::PosterLayout layout = layoutPosterWithFonts(benchSong(static_cast<int>(state.range(0))));
    const std::vector<std::uint8_t> png = renderPosterPng(layout, PosterFonts::resolve()).bytes;
    for (auto _ : state) {
        const std::string url = pngDataUrl(png);
        benchmark::DoNotOptimize(decodeBase64Strict(stripPngDataUrlPrefix(url)));
    }
}

void BM_Write(benchmark::State& state) {
    const poster::PosterLayout layout = layoutPosterWithFonts(benchSong(static_cast<int>(state.range(0))));
    const std::vector<std::uint8_t> png = renderPosterPng(layout, PosterFonts::resolve()).bytes;
    const std::string url = pngDataUrl(png);
    for (auto _ : state)
        benchmark::DoNotOptimize(save_png_base64(kOut.toStdString(), url));
}

// The bytes written without the base64 text.
void BM_WriteBytes(benchmark::State& state) {
    const poster::PosterLayout layout = layoutPosterWithFonts(benchSong(static_cast<int>(state.range(0))));
    const std::vector<std::uint8_t> png = renderPosterPng(layout, PosterFonts::resolve()).bytes;
    for (auto _ : state)
        benchmark::DoNotOptimize(savePngBytes(kOut.toStdString(), png));
}

// End to end first, so that its peak memory is not inflated by the single-image benchmarks.
BENCHMARK(BM_ExportEndToEnd)->Arg(12)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportToolEndToEnd)->Arg(12)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Layout)->Arg(12)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint)->Arg(12)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodePng)->Arg(12)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodePngQtWriter)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Base64RoundTrip)->Arg(12)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write)->Arg(12)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBytes)->Arg(12)->Arg(60)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    cantiva::applyApplicationFont();
    (void)cantiva::layoutPosterWithFonts(benchSong(1)); // loads the fonts
    g_baselineRssMb = peakRssMb();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
