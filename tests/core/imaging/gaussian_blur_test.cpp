// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/imaging/gaussian_blur.hpp"

using namespace cantiva;

TEST(GaussianBlur, BoxWidthsAddUpToTheGaussianVariance) {
    for (const double sigma : {0.5, 1.0, 4.0, 5.0, 8.0, 10.0, 23.5}) {
        double variance = 0;
        for (const int w : boxWidthsForGaussian(sigma)) {
            EXPECT_EQ(w % 2, 1) << sigma;
            variance += (static_cast<double>(w) * w - 1) / 12;
        }
        EXPECT_NEAR(std::sqrt(variance), sigma, 0.6) << sigma;
    }
    EXPECT_EQ(boxWidthsForGaussian(0), (std::array<int, 3>{1, 1, 1}));
}

TEST(GaussianBlur, SpreadsAPointLikeAGaussianOfTheGivenSigma) {
    // A single bright line in a dark image: after the blur its profile keeps its total and its
    // centre, and its spread is sigma.
    const int w = 101, h = 5;
    const double sigma = 8;
    std::vector<std::uint32_t> image(static_cast<std::size_t>(w * h), 0xff000000u);
    for (int y = 0; y < h; ++y)
        image[static_cast<std::size_t>(y * w + 50)] = 0xffffffffu;
    gaussianBlur(image.data(), w, h, w, sigma);

    double total = 0, mean = 0, spread = 0;
    for (int x = 0; x < w; ++x) {
        const double v = image[static_cast<std::size_t>(2 * w + x)] & 0xffu;
        total += v;
        mean += v * x;
    }
    mean /= total;
    for (int x = 0; x < w; ++x)
        spread += (image[static_cast<std::size_t>(2 * w + x)] & 0xffu) * (x - mean) * (x - mean);
    EXPECT_NEAR(total, 255, 12);
    EXPECT_NEAR(mean, 50, 0.01);
    EXPECT_NEAR(std::sqrt(spread / total), sigma, 0.7);
    // Alpha stays opaque everywhere and the rows are alike.
    for (int i = 0; i < w * h; ++i)
        EXPECT_EQ(image[static_cast<std::size_t>(i)] >> 24, 0xffu);
    EXPECT_EQ(image[static_cast<std::size_t>(51)], image[static_cast<std::size_t>(4 * w + 51)]);
}

TEST(GaussianBlur, KeepsAUniformImageAndItsEdgesAndHonoursTheStride) {
    // Edge pixels repeat outwards, so nothing darkens at the borders; the padding past `width`
    // in each row is never touched.
    const int w = 7, h = 4, stride = 9;
    std::vector<std::uint32_t> image(static_cast<std::size_t>(stride * h), 0x12345678u);
    for (int y = 0; y < h; ++y)
        for (int x = w; x < stride; ++x)
            image[static_cast<std::size_t>(y * stride + x)] = 0xdeadbeefu;
    gaussianBlur(image.data(), w, h, stride, 10);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < stride; ++x)
            EXPECT_EQ(image[static_cast<std::size_t>(y * stride + x)], x < w ? 0x12345678u : 0xdeadbeefu)
                << x << "," << y;
}
