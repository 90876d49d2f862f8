// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How a reading fits over its character: at its full size when it can, else with the letters drawn
// closer, then smaller down to a floor, and at the floor squeezed sideways, so that it never
// reaches past its slot (the slots of neighbouring characters touch but do not overlap).
#pragma once

#include <functional>
#include <string_view>

namespace cantiva {

struct ReadingFit {
    int pixelSize = 0;
    double letterSpacing = 0; // added after every letter, as fonts apply it
    double scaleX = 1;        // below 1 only at the smallest size
    double width = 0;         // from the first letter's start to the last letter's end, scaled
    bool operator==(const ReadingFit&) const = default;
};

// advance(text, pixelSize): the text's advance at that size without extra letter spacing.
using ReadingAdvance = std::function<double(std::string_view text, int pixelSize)>;

ReadingFit fitReading(std::string_view text, double slotWidth, int pixelSize, int minPixelSize,
                      const ReadingAdvance& advance);

} // namespace cantiva
