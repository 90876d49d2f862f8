// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Recording a 10-minute take (mono 44.1 kHz, 16-bit FLAC) through the take writer, fed in 441-frame
// blocks (10 ms, as a microphone hands them over) as fast as it takes them: the memory of the
// process after 1 and after 10 minutes of sound (it should not grow), the writer's CPU time per
// minute of sound, and the longest single write() (the recording thread's worst stall).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <unistd.h>
#include <vector>

#include "bench/process_measures.hpp"
#include "core/audio/take_writer.hpp"

using namespace cantiva::audio;

using namespace cantiva::bench;

namespace {

constexpr int kRate = 44100;
constexpr int kMinutes = 10;
constexpr std::size_t kBlock = 441;

// Ten seconds of a sung line: a vibrato tone with its overtones and the room's noise, cycled.
std::vector<float> sungLine() {
    std::vector<float> line(10 * kRate);
    std::uint32_t noise = 12345;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f =
            220 * (1 + 0.01 * std::sin(2 * std::numbers::pi * 5.5 * t)) * (1 + (i / 44100) % 3 * 0.12);
        noise = noise * 1664525u + 1013904223u;
        line[i] = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * f * t) +
                                     0.1 * std::sin(4 * std::numbers::pi * f * t) +
                                     0.003 * (static_cast<double>(noise >> 8) / (1 << 24) - 0.5));
    }
    return line;
}

void BM_RecordTenMinutes(benchmark::State& state) {
    static const std::vector<float> line = sungLine();
    const auto path =
        std::filesystem::temp_directory_path() / ("cantiva-take-bench-" + std::to_string(getpid()) + ".flac");
    for (auto _ : state) {
        const double before = residentMb();
        std::string error;
        auto writer = openTakeWriter(path.string(), kRate, 1, &error);
        if (!writer) {
            state.SkipWithError(error.c_str());
            return;
        }
        double worstWrite = 0;
        double cpu = 0;
        double rssAtOne = 0, peakAtOne = 0;
        std::size_t at = 0;
        for (std::int64_t frame = 0; frame < std::int64_t{kMinutes} * 60 * kRate;
             frame += static_cast<std::int64_t>(kBlock)) {
            const double cpuStart = threadCpuSeconds();
            const auto start = std::chrono::steady_clock::now();
            const TakeWriteResult result = writer->write(line.data() + at, kBlock);
            worstWrite = std::max(
                worstWrite, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            cpu += threadCpuSeconds() - cpuStart;
            if (result.status != TakeWriteResult::Ok) {
                state.SkipWithError(result.error.c_str());
                return;
            }
            at = (at + kBlock) % line.size();
            if (frame + static_cast<std::int64_t>(kBlock) == std::int64_t{60} * kRate) {
                rssAtOne = residentMb();
                peakAtOne = peakRssMb();
            }
        }
        const auto finishStart = std::chrono::steady_clock::now();
        if (auto finishError = writer->finish()) {
            state.SkipWithError(finishError->c_str());
            return;
        }
        const double finish =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - finishStart).count();
        state.SetIterationTime(cpu);
        state.counters["rss_before_MB"] = before;
        state.counters["rss_at_1min_MB"] = rssAtOne;
        state.counters["rss_at_10min_MB"] = residentMb();
        state.counters["peak_rss_at_1min_MB"] = peakAtOne;
        state.counters["peak_rss_at_10min_MB"] = peakRssMb();
        state.counters["cpu_ms_per_audio_min"] = 1000 * cpu / kMinutes;
        state.counters["cpu_pct_of_one_core"] = 100 * cpu / (kMinutes * 60);
        state.counters["worst_write_ms"] = 1000 * worstWrite;
        state.counters["finish_ms"] = 1000 * finish;
        state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
        std::filesystem::remove(path);
    }
}
BENCHMARK(BM_RecordTenMinutes)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1)->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
