// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The practice engine on a generated 10-minute stereo 44.1 kHz recording: rendering it whole at
// 80 % speed and +2 semitones (CPU time as a share of one core over the sound's duration, and the
// peak memory of the process), and, on the threaded path, the time from a seek until the
// callback gets the first frame from the new place.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <thread>
#include <unistd.h>

#include "bench/process_measures.hpp"
#include "core/audio/practice_engine.hpp"
#include "tests/core/audio/wav_writer.hpp"

using namespace cantiva::audio;
using namespace cantiva::bench;

namespace {

constexpr int kRate = 44100;
constexpr int kMinutes = 10;

// A chord that drifts, with a little noise, so the stretcher has something like music to work on.
double music(std::int64_t frame, int channel) {
    const double t = static_cast<double>(frame) / kRate;
    const double drift = 1 + 0.02 * std::sin(0.3 * t);
    double v = 0.2 * std::sin(2 * std::numbers::pi * 220 * drift * t) +
               0.15 * std::sin(2 * std::numbers::pi * 277.2 * drift * t + channel) +
               0.1 * std::sin(2 * std::numbers::pi * 329.6 * drift * t);
    v += 0.02 * (static_cast<double>((frame * 1103515245 + 12345 + channel) % 2001) / 1000.0 - 1.0);
    return v;
}

const std::string& recording() {
    static const std::string path = [] {
        const auto p =
            std::filesystem::temp_directory_path() / ("cantiva-bench-" + std::to_string(getpid()) + ".wav");
        cantiva::audio_test::writeWav(p.string(), kRate, 2, std::int64_t{kMinutes} * 60 * kRate, music);
        return p.string();
    }();
    return path;
}

void BM_RenderTenMinutesSlowerAndHigher(benchmark::State& state) {
    const std::string& path = recording();
    static const double before = residentMb();
    std::vector<float> out(2 * 4096);
    for (auto _ : state) {
        PracticeEngine engine;
        if (engine.open(path)) {
            state.SkipWithError("cannot open the generated recording");
            return;
        }
        engine.setSpeedPercent(80);
        engine.setSemitones(2);
        const double cpuStart = processCpuSeconds();
        std::size_t frames = 0;
        while (!engine.ended())
            frames += engine.renderOffline(out.data(), 4096);
        const double cpu = processCpuSeconds() - cpuStart;
        const double audio = static_cast<double>(frames) / kRate;
        state.SetIterationTime(cpu);
        state.counters["audio_s"] = audio;
        state.counters["cpu_pct_of_one_core"] = 100 * cpu / audio;
        state.counters["peak_rss_MB"] = peakRssMb();
        state.counters["rss_before_first_engine_MB"] = before;
    }
}
BENCHMARK(BM_RenderTenMinutesSlowerAndHigher)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5);

// A device callback of 10 ms runs on its own thread the whole time; the seek is made from this
// thread, and the time runs until a pull returns sound from the new place.
void BM_SeekToFirstNewSample(benchmark::State& state) {
    PracticeEngine engine;
    if (engine.open(recording())) {
        state.SkipWithError("cannot open the generated recording");
        return;
    }
    engine.setSpeedPercent(static_cast<int>(state.range(0)));
    engine.setSemitones(static_cast<int>(state.range(1)));
    engine.start();
    std::atomic<bool> done{false};
    std::atomic<bool> seeked{false};
    std::atomic<std::int64_t> firstNewSound{0};
    // A pull that began after seek() returned hands out only sound from the new place.
    std::thread callback([&] {
        std::vector<float> buffer(2 * 441);
        while (!done.load()) {
            const bool afterSeek = seeked.load();
            if (engine.pull(buffer.data(), 441) > 0 && afterSeek && firstNewSound.load() == 0)
                firstNewSound.store(std::chrono::steady_clock::now().time_since_epoch().count());
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int64_t> where(0, kMinutes * 60 * 1000 - 10000);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (auto _ : state) {
        firstNewSound.store(0);
        const auto start = std::chrono::steady_clock::now();
        engine.seek(where(random));
        seeked.store(true);
        while (firstNewSound.load() == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        seeked.store(false);
        state.SetIterationTime(static_cast<double>(firstNewSound.load() - start.time_since_epoch().count()) *
                               1e-9);
        // Let the ring fill again, as it would between two seeks of a user.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    done.store(true);
    callback.join();
    engine.stop();
}
BENCHMARK(BM_SeekToFirstNewSample)
    ->Args({100, 0})
    ->Args({80, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(recording());
    return 0;
}
