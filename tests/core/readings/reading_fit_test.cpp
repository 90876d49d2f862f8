// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/readings/reading_fit.hpp"
#include "core/text/utf8.hpp"

using namespace cantiva;

TEST(ReadingFit, ClosesTheLettersThenShrinksThenSqueezes) {
    // Every code point is half the pixel size wide; the slot is 40 px.
    const ReadingAdvance advance = [](std::string_view text, int size) {
        return static_cast<double>(text::decode(text).size()) * size / 2.0;
    };
    const struct {
        const char* text;
        ReadingFit fit;
    } cases[] = {
        {"zhuàng", {11, 0, 1, 33}},               // fits as it is; à is one letter
        {"abcdefgh", {11, -1, 1, 37}},            // 44 px: -0.5 gives 40.5, -1 gives 37
        {"abcdefghi", {10, -1, 1, 37}},           // still 41.5 at 11 px: one size down
        {"abcdefghijkl", {9, -1, 40.0 / 43, 40}}, // 43 px at the smallest size: squeezed to the slot
        {"", {11, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ReadingFit fit = fitReading(c.text, 40, 11, 9, advance);
        EXPECT_EQ(fit.pixelSize, c.fit.pixelSize);
        EXPECT_EQ(fit.letterSpacing, c.fit.letterSpacing);
        EXPECT_DOUBLE_EQ(fit.scaleX, c.fit.scaleX);
        EXPECT_DOUBLE_EQ(fit.width, c.fit.width);
    }
}
