// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Line times carried through a lyrics edit, on a song of about 5,000 characters in 290 timed
// lines (counter "chars": its characters).
//   BM_CarryTypedCharacter  one character typed in a middle line, as every keystroke edits
//   BM_CarryNewLine         a line broken in two
//   BM_CarryPastedText      every line replaced by other text (the diff's worst case)
#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>

#include "core/practice/line_time_carry.hpp"

using namespace cantiva;

namespace {

constexpr int kLines = 290;

std::string song(const char* prefix) {
    std::string text;
    for (int i = 0; i < kLines; ++i) {
        std::string line = prefix + std::to_string(i) + " 清晨的风吹过山岗我轻轻唱";
        text += (i ? "\n" : "") + line;
    }
    return text;
}

LineTimes times() {
    LineTimes t;
    for (int i = 0; i < kLines; ++i)
        t.emplace_back(i * 2000);
    return t;
}

void run(benchmark::State& state, const std::string& before, const std::string& after) {
    const LineTimes t = times();
    for (auto _ : state)
        benchmark::DoNotOptimize(practice::carryLineTimes(before, after, t));
    state.counters["chars"] = static_cast<double>(std::count_if(
        before.begin(), before.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void BM_CarryTypedCharacter(benchmark::State& state) {
    const std::string before = song("第");
    std::string after = before;
    after.insert(before.find('\n', before.size() / 2) - 3, "啊");
    run(state, before, after);
}

void BM_CarryNewLine(benchmark::State& state) {
    const std::string before = song("第");
    std::string after = before;
    after.insert(before.find('\n', before.size() / 2) - 6, "\n");
    run(state, before, after);
}

void BM_CarryPastedText(benchmark::State& state) {
    run(state, song("第"), song("另"));
}

} // namespace

BENCHMARK(BM_CarryTypedCharacter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CarryNewLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CarryPastedText)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
