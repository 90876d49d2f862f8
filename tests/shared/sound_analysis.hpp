// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the sound tests measure in a recording of one channel: the pitch (the strongest frequency),
// where the sound begins and ends, and its level.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <optional>
#include <span>
#include <vector>

namespace cantiva::testing {

// The level under which a sample counts as silence (-60 dBFS). The test server's null sink gives
// exact zeros when nothing plays.
inline constexpr float kSilence = 1e-3f;

// In place, radix 2; the size is a power of two.
inline void fourierTransform(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
        for (std::size_t start = 0; start < n; start += len)
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> w = std::polar(1.0, angle * static_cast<double>(k));
                const std::complex<double> even = a[start + k], odd = a[start + k + len / 2] * w;
                a[start + k] = even + odd;
                a[start + k + len / 2] = even - odd;
            }
    }
}

// The strongest frequency in Hz: the peak of a Hann-windowed spectrum, zero-padded to at least four
// times the length, placed between bins by a parabola through the log magnitudes around it (within a
// few hundredths of a per cent for a second of a steady tone). 0 for fewer than 4 samples.
inline double dominantFrequency(std::span<const float> samples, double rate) {
    const std::size_t count = samples.size();
    if (count < 4)
        return 0.0;
    double mean = 0.0;
    for (float s : samples)
        mean += s;
    mean /= static_cast<double>(count);
    std::vector<std::complex<double>> spectrum(std::bit_ceil(count * 4));
    for (std::size_t i = 0; i < count; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) /
                                                 static_cast<double>(count - 1));
        spectrum[i] = (samples[i] - mean) * hann;
    }
    fourierTransform(spectrum);
    const std::size_t half = spectrum.size() / 2;
    std::size_t peak = 1;
    for (std::size_t k = 2; k < half - 1; ++k)
        if (std::abs(spectrum[k]) > std::abs(spectrum[peak]))
            peak = k;
    const auto logMagnitude = [&](std::size_t k) { return std::log(std::abs(spectrum[k]) + 1e-300); };
    const double left = logMagnitude(peak - 1), centre = logMagnitude(peak), right = logMagnitude(peak + 1);
    const double curve = left - 2.0 * centre + right;
    const double offset = curve == 0.0 ? 0.0 : 0.5 * (left - right) / curve;
    return (static_cast<double>(peak) + offset) * rate / static_cast<double>(spectrum.size());
}

// The index of the first sample louder than silence (the onset), if any.
inline std::optional<std::size_t> firstSound(std::span<const float> samples, float silence = kSilence) {
    const auto it =
        std::find_if(samples.begin(), samples.end(), [&](float s) { return std::abs(s) > silence; });
    if (it == samples.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - samples.begin());
}

// One past the last sample louder than silence, if any.
inline std::optional<std::size_t> endOfSound(std::span<const float> samples, float silence = kSilence) {
    const auto it =
        std::find_if(samples.rbegin(), samples.rend(), [&](float s) { return std::abs(s) > silence; });
    if (it == samples.rend())
        return std::nullopt;
    return static_cast<std::size_t>(samples.rend() - it);
}

// Root mean square; 0 for no samples.
inline double rms(std::span<const float> samples) {
    if (samples.empty())
        return 0.0;
    double sum = 0.0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

} // namespace cantiva::testing
