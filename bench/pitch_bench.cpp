// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sung-pitch tracker on generated voices:
// - BM_LiveTrackingCpu/<rate>: a minute of a voice-like sound (notes with vibrato and harmonics,
//   rests between phrases) pushed in 10 ms blocks as the recorder hands them over; the thread's CPU
//   time as a share of one core over the sound's duration.
// - BM_OnsetLatency/<rate>: 20 onsets from silence and 20 from another note (steps up and down of
//   1 to 7 semitones, random phase and place against the hop): samples from the onset to the end of
//   the window of the first report within 30 cents of the new note, as ms; medians and maxima, and
//   the median plus one 60 Hz frame, the time to the screen.
// - BM_CurveOfTenMinutes/<rate>: the whole-take curve (10 ms hop) of 10 minutes, streamed in
//   4096-frame blocks as a take is read from its file; CPU ms per minute of sound.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numbers>
#include <random>
#include <vector>

#include "bench/process_measures.hpp"
#include "core/audio/pitch_tracker.hpp"

using namespace cantiva::audio;

using namespace cantiva::bench;

namespace {

// A phrase of notes every 400 ms, each with 5.5 Hz vibrato and four harmonics, then a rest; a
// little noise throughout, as a microphone in a room gives.
std::vector<float> voice(int rate, double seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * rate));
    std::mt19937 random(3);
    std::uniform_real_distribution<double> noise(-0.003, 0.003);
    const double notes[] = {196, 220, 246.9, 261.6, 293.7, 329.6, 293.7, 246.9};
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const auto slot = static_cast<std::size_t>(t / 0.4);
        const bool rest = slot % 10 == 9;
        const double hz =
            notes[slot % std::size(notes)] * std::exp2(0.3 / 12 * std::sin(2 * std::numbers::pi * 5.5 * t));
        phase += 2 * std::numbers::pi * hz / rate;
        double v = 0;
        for (int h = 1; h <= 4; ++h)
            v += 0.3 / h * std::sin(h * phase);
        out[i] = static_cast<float>((rest ? 0 : v) + noise(random));
    }
    return out;
}

void BM_LiveTrackingCpu(benchmark::State& state) {
    const int rate = static_cast<int>(state.range(0));
    const auto sound = voice(rate, 60);
    const auto block = static_cast<std::size_t>(rate / 100);
    std::vector<PitchPoint> points;
    for (auto _ : state) {
        const auto tracker = makeLivePitchTracker(rate);
        points.clear();
        points.reserve(sound.size() / static_cast<std::size_t>(tracker->hopFrames()) + 1);
        const double start = threadCpuSeconds();
        for (std::size_t at = 0; at + block <= sound.size(); at += block)
            tracker->push(sound.data() + at, block, points);
        const double cpu = threadCpuSeconds() - start;
        state.SetIterationTime(cpu);
        state.counters["cpu_pct_of_one_core"] = 100 * cpu / 60;
        state.counters["reports_per_s"] = static_cast<double>(points.size()) / 60;
    }
}
BENCHMARK(BM_LiveTrackingCpu)
    ->Arg(44100)
    ->Arg(48000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5);

std::vector<float> tone(double hz, int rate, std::size_t frames, double phase) {
    std::vector<float> out(frames);
    for (std::size_t i = 0; i < frames; ++i)
        out[i] = static_cast<float>(
            0.4 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate + phase));
    return out;
}

// ms from the onset at `onset` to the end of the window of the first report of `hz`; -1 if none.
double onsetLatencyMs(int rate, std::vector<float> sound, std::size_t onset, double hz) {
    const auto tracker = makeLivePitchTracker(rate);
    const auto after = tone(hz, rate, static_cast<std::size_t>(rate / 5), 0);
    sound.insert(sound.end(), after.begin(), after.end());
    std::vector<PitchPoint> points;
    const auto block = static_cast<std::size_t>(rate / 100);
    for (std::size_t at = 0; at < sound.size(); at += block)
        tracker->push(sound.data() + at, std::min(block, sound.size() - at), points);
    const std::int64_t half = tracker->windowFrames() / 2;
    for (const PitchPoint& p : points)
        if (p.frame + half > static_cast<std::int64_t>(onset) && p.hz > 0 &&
            std::abs(1200 * std::log2(p.hz / hz)) < 30)
            return 1000.0 * static_cast<double>(p.frame + half - static_cast<std::int64_t>(onset)) / rate;
    return -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_OnsetLatency(benchmark::State& state) {
    const int rate = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::mt19937 random(11);
        std::uniform_real_distribution<double> semitones(-12, 12), phase(0, 2 * std::numbers::pi);
        std::uniform_int_distribution<int> lead(rate / 5, rate / 3), step(1, 7);
        std::vector<double> fromSilence, fromNote;
        int missed = 0;
        for (int i = 0; i < 20; ++i) {
            const double hz = 220 * std::exp2(semitones(random) / 12);
            const auto onset = static_cast<std::size_t>(lead(random));
            const double a = onsetLatencyMs(rate, std::vector<float>(onset, 0.f), onset, hz);
            const double previous = hz * std::exp2((i % 2 ? 1 : -1) * step(random) / 12.0);
            const double b = onsetLatencyMs(rate, tone(previous, rate, onset, phase(random)), onset, hz);
            missed += (a < 0) + (b < 0);
            if (a >= 0)
                fromSilence.push_back(a);
            if (b >= 0)
                fromNote.push_back(b);
        }
        if (fromSilence.empty() || fromNote.empty()) {
            state.SkipWithError("no onset was found");
            return;
        }
        state.SetIterationTime(median(fromNote) / 1000);
        state.counters["from_silence_median_ms"] = median(fromSilence);
        state.counters["from_silence_max_ms"] = *std::max_element(fromSilence.begin(), fromSilence.end());
        state.counters["from_note_median_ms"] = median(fromNote);
        state.counters["from_note_max_ms"] = *std::max_element(fromNote.begin(), fromNote.end());
        state.counters["to_screen_median_ms"] = median(fromNote) + 1000.0 / 60;
        state.counters["missed"] = missed;
        const auto tracker = makeLivePitchTracker(rate);
        state.counters["window_plus_hop_ms"] =
            1000.0 * (tracker->windowFrames() + tracker->hopFrames()) / rate;
    }
}
BENCHMARK(BM_OnsetLatency)
    ->Arg(44100)
    ->Arg(48000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

void BM_CurveOfTenMinutes(benchmark::State& state) {
    const int rate = static_cast<int>(state.range(0));
    const auto minute = voice(rate, 60);
    std::vector<PitchPoint> curve;
    for (auto _ : state) {
        const auto tracker = makePitchTracker(rate, curvePitchShape(rate));
        curve.clear();
        const double start = threadCpuSeconds();
        for (int m = 0; m < 10; ++m)
            for (std::size_t at = 0; at < minute.size(); at += 4096)
                tracker->push(minute.data() + at, std::min<std::size_t>(4096, minute.size() - at), curve);
        const double cpu = threadCpuSeconds() - start;
        state.SetIterationTime(cpu);
        state.counters["ms_per_minute"] = 1000 * cpu / 10;
        state.counters["points"] = static_cast<double>(curve.size());
    }
}
BENCHMARK(BM_CurveOfTenMinutes)
    ->Arg(44100)
    ->Arg(48000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
