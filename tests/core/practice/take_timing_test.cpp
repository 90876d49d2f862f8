// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <random>

#include "core/practice/latency_calibration.hpp"
#include "core/practice/machine_latency.hpp"
#include "core/practice/take_timing.hpp"

namespace cantiva::practice {
namespace {

TEST(TakeTiming, TheTrackClockIsReadThroughJitterAndSpeed) {
    // Heard from 12 s at 80 %, starting at steady 5 s; readings jitter by up to a 5 ms block.
    const std::int64_t startNs = 5'000'000'000;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> jitter(-5, 5);
    std::vector<HeardSample> samples{{startNs - 30'000'000, 12'000}, {startNs, 12'000}};
    for (int i = 1; i <= 60; ++i) {
        const std::int64_t ns = startNs + i * 15'000'000LL;
        samples.push_back({ns, 12'000 + (ns - startNs) * 80 / 100 / 1'000'000 + jitter(random)});
    }
    const auto heard = heardAtNs(samples, 12'000, 80);
    ASSERT_TRUE(heard.has_value());
    EXPECT_NEAR(static_cast<double>(*heard - startNs) / 1e6, 0.0, 3.0);
    EXPECT_FALSE(heardAtNs({{startNs, 12'000}}, 12'000, 80).has_value());

    // A first sample captured 1 s before the track was heard (the count-in), at 80 %, less a
    // 60 ms round trip: 800 ms of track earlier, then 60 ms.
    EXPECT_EQ(takeStartMs(startNs - 1'000'000'000, startNs, 12'000, 80, 60), 12'000 - 800 - 60);
    EXPECT_EQ(takeStartMs(startNs + 250'000'000, startNs, 0, 100, 0), 250);
}

TEST(LatencyCalibration, FindsTheRoundTripOfTheClicks) {
    constexpr int rate = 44100;
    const std::vector<float> clicks = calibrationClicks(rate);
    ASSERT_EQ(clicks.size(), static_cast<std::size_t>(kCalibrationTrackMs * rate / 1000));

    // Recorded from 200 ms before the track was heard, coming back 73 ms late and at a third of
    // the level, over a little noise.
    const std::int64_t heardNs = 10'000'000'000;
    const std::int64_t firstFrameNs = heardNs - 200'000'000;
    const std::size_t lead = static_cast<std::size_t>((200 + 73) * rate / 1000);
    std::vector<float> recorded(lead + clicks.size());
    std::mt19937 random(3);
    std::normal_distribution<float> noise(0.0f, 0.01f);
    for (std::size_t i = 0; i < recorded.size(); ++i)
        recorded[i] = noise(random) + (i >= lead ? clicks[i - lead] / 3.0f : 0.0f);
    const auto trip = roundTripMs(recorded, rate, firstFrameNs, heardNs);
    ASSERT_TRUE(trip.has_value());
    EXPECT_NEAR(static_cast<double>(*trip), 73.0, 1.0);

    // Nothing came back: no figure.
    std::vector<float> quiet(recorded.size());
    for (float& s : quiet)
        s = noise(random) / 10.0f;
    EXPECT_FALSE(roundTripMs(quiet, rate, firstFrameNs, heardNs).has_value());
    EXPECT_FALSE(roundTripMs(std::vector<float>(1000, 0.0f), rate, firstFrameNs, heardNs).has_value());
}

} // namespace
} // namespace cantiva::practice

namespace cantiva::practice {
namespace {

TEST(MachineLatency, TheFigureIsKeptAndOnlyASoundOneIsRead) {
    EXPECT_EQ(machineFileText(37), "{\"latencyMs\":37}\n");
    EXPECT_EQ(latencyOfMachineFile(machineFileText(37)), 37);
    for (const char* refused : {"", "{", "[]", "{\"latencyMs\":\"37\"}", "{\"latencyMs\":3.5}",
                                "{\"latencyMs\":-1}", "{\"latencyMs\":1001}", "{\"other\":1}"})
        EXPECT_FALSE(latencyOfMachineFile(refused).has_value()) << refused;
}

} // namespace
} // namespace cantiva::practice
