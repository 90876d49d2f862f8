// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/imaging/gaussian_blur.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cantiva {

std::array<int, 3> boxWidthsForGaussian(double sigma) {
    constexpr int n = 3;
    if (!(sigma > 0))
        return {1, 1, 1};
    // Three boxes of widths wl or wl + 2 whose variances add up to sigma².
    const double ideal = std::sqrt(12.0 * sigma * sigma / n + 1);
    int wl = static_cast<int>(std::floor(ideal));
    if (wl % 2 == 0)
        --wl;
    const int wu = wl + 2;
    const double mIdeal = (12.0 * sigma * sigma - n * wl * wl - 4.0 * n * wl - 3.0 * n) / (-4.0 * wl - 4);
    const int m = static_cast<int>(std::lround(mIdeal));
    std::array<int, 3> widths{};
    for (int i = 0; i < n; ++i)
        widths[static_cast<std::size_t>(i)] = i < m ? wl : wu;
    return widths;
}

namespace {

// The four 8-bit channels of a pixel spread over the four 16-bit lanes of one word, so a running
// sum of up to 257 pixels adds and subtracts whole pixels at once.
using Lanes = std::uint64_t;
constexpr int kMaxBox = 257;

Lanes spread(std::uint32_t p) {
    const Lanes v = p;
    return (v & 0xffu) | ((v & 0xff00u) << 8) | ((v & 0xff0000u) << 16) | ((v & 0xff000000u) << 24);
}

// Each lane divided by the box width, rounded, packed back into a pixel. The multiplication by
// a 32-bit reciprocal is exact to well under half a level for sums of this size.
struct Averager {
    std::uint64_t factor;
    std::uint64_t half;
    explicit Averager(int box)
        : factor(((std::uint64_t{1} << 32) + static_cast<std::uint64_t>(box) - 1) /
                 static_cast<std::uint64_t>(box)),
          half(static_cast<std::uint64_t>(box / 2)) {}
    std::uint32_t operator()(Lanes sum) const {
        const auto lane = [&](int c) {
            return static_cast<std::uint32_t>(((((sum >> (16 * c)) & 0xffffu) + half) * factor) >> 32);
        };
        return lane(0) | (lane(1) << 8) | (lane(2) << 16) | (lane(3) << 24);
    }
};

// One horizontal box pass over a row; `padded` holds the row with `radius` copies of each edge
// pixel on either side.
void boxRow(std::uint32_t* row, int width, int radius, std::vector<Lanes>& padded) {
    padded.resize(static_cast<std::size_t>(width + 2 * radius));
    std::fill_n(padded.begin(), radius, spread(row[0]));
    for (int x = 0; x < width; ++x)
        padded[static_cast<std::size_t>(radius + x)] = spread(row[x]);
    std::fill_n(padded.begin() + radius + width, radius, spread(row[width - 1]));
    const int box = 2 * radius + 1;
    const Averager average(box);
    Lanes sum = 0;
    for (int i = 0; i < box - 1; ++i)
        sum += padded[static_cast<std::size_t>(i)];
    for (int x = 0; x < width; ++x) {
        sum += padded[static_cast<std::size_t>(x + box - 1)];
        row[x] = average(sum);
        sum -= padded[static_cast<std::size_t>(x)];
    }
}

// One vertical box pass, row by row (columns side by side keep the reads in cache order);
// `source` holds the image spread into lanes, so rows already written are not read back.
void boxColumns(std::uint32_t* pixels, int width, int height, int stride, int radius,
                std::vector<Lanes>& source, std::vector<Lanes>& sums) {
    source.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            source[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] = spread(pixels[static_cast<std::ptrdiff_t>(y) * stride + x]);
    sums.assign(static_cast<std::size_t>(width), 0);
    const auto rowAt = [&](int y) {
        return source.data() + static_cast<std::ptrdiff_t>(std::clamp(y, 0, height - 1)) * width;
    };
    const int box = 2 * radius + 1;
    const Averager average(box);
    for (int y = -radius; y < radius; ++y) {
        const Lanes* row = rowAt(y);
        for (int x = 0; x < width; ++x)
            sums[static_cast<std::size_t>(x)] += row[x];
    }
    for (int y = 0; y < height; ++y) {
        const Lanes* in = rowAt(y + radius);
        const Lanes* gone = rowAt(y - radius);
        std::uint32_t* out = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            Lanes& sum = sums[static_cast<std::size_t>(x)];
            sum += in[x];
            out[x] = average(sum);
            sum -= gone[x];
        }
    }
}

} // namespace

void gaussianBlur(std::uint32_t* pixels, int width, int height, int stride, double sigma) {
    if (pixels == nullptr || width <= 0 || height <= 0)
        return;
    std::vector<Lanes> scratch;
    std::vector<Lanes> sums;
    for (const int boxWidth : boxWidthsForGaussian(sigma)) {
        const int radius = (std::min(boxWidth, kMaxBox) - 1) / 2;
        if (radius == 0)
            continue;
        for (int y = 0; y < height; ++y)
            boxRow(pixels + static_cast<std::ptrdiff_t>(y) * stride, width, radius, scratch);
        boxColumns(pixels, width, height, stride, radius, scratch, sums);
    }
}

} // namespace cantiva
