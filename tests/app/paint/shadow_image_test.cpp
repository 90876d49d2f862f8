// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The shadow picture of a rounded box: the colour's own strength inside, half of it on the box's
// edge (a Gaussian's midpoint), fading outwards, the same on every side.
#include <QImage>
#include <gtest/gtest.h>

#include "app/paint/shadow_image.hpp"

using cantiva::roundedBoxShadow;

TEST(ShadowImage, FadesFromTheBoxEdgeAsAGaussianOfHalfTheBlur) {
    const int blur = 20;
    const QColor colour(15, 23, 42, 200);
    const QImage shadow = roundedBoxShadow(QSize(200 + 2 * blur, 120 + 2 * blur),
                                           QRectF(blur, blur, 200, 120), 10, blur, colour);
    ASSERT_EQ(shadow.size(), QSize(240, 160));
    const auto alphaAt = [&](int x, int y) { return qAlpha(shadow.pixel(x, y)); };
    EXPECT_NEAR(alphaAt(120, 80), 200, 1);
    EXPECT_NEAR(shadow.pixelColor(120, 80).red(), 15, 1);
    // Along the left edge, half way down, at pixel centres 0.5, 9.5 and 19.5 px outside the box
    // (sigma 10): the Gaussian's 48 %, 17 % and 2.6 %.
    EXPECT_NEAR(alphaAt(blur - 1, 80), 200 * 0.480, 3);
    EXPECT_NEAR(alphaAt(blur - 10, 80), 200 * 0.171, 3);
    EXPECT_NEAR(alphaAt(0, 80), 200 * 0.026, 2);
    // Symmetric: left and right, top and bottom.
    for (int d = 0; d < 3 * blur; ++d) {
        EXPECT_EQ(alphaAt(d, 80), alphaAt(239 - d, 80)) << d;
        EXPECT_EQ(alphaAt(120, d), alphaAt(120, 159 - d)) << d;
    }
}

// A wide blur (the panels' 90 px) is worked out coarser and scaled up: still the Gaussian, to a
// level or two, and the same on every side.
TEST(ShadowImage, AWideBlurKeepsTheGaussian) {
    const int blur = 90;
    const QColor colour(15, 23, 42, 200);
    const QImage shadow = roundedBoxShadow(QSize(400 + 2 * blur, 300 + 2 * blur),
                                           QRectF(blur, blur, 400, 300), 18, blur, colour);
    ASSERT_EQ(shadow.size(), QSize(580, 480));
    const auto alphaAt = [&](int x, int y) { return qAlpha(shadow.pixel(x, y)); };
    EXPECT_NEAR(alphaAt(290, 240), 200, 2);
    // Sigma 45: at 0.5, 22.5 and 45.5 px outside the box, the Gaussian's 49.6 %, 30.9 % and 15.6 %.
    EXPECT_NEAR(alphaAt(blur - 1, 240), 200 * 0.496, 4);
    EXPECT_NEAR(alphaAt(blur - 23, 240), 200 * 0.309, 4);
    EXPECT_NEAR(alphaAt(blur - 46, 240), 200 * 0.156, 4);
    for (int d = 0; d < 2 * blur; d += 7) {
        EXPECT_NEAR(alphaAt(d, 240), alphaAt(579 - d, 240), 3) << d;
        EXPECT_NEAR(alphaAt(290, d), alphaAt(290, 479 - d), 3) << d;
    }
}
