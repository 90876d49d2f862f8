// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/readings/reading_fit.hpp"

#include <algorithm>

#include "core/text/utf8.hpp"

namespace cantiva {

namespace {

// Letters never come closer than this: beyond it tone marks start to touch.
constexpr double kTightestSpacing = -1;
// From 0 down to -1 this gives three tries: 0, -0.5 and -1. Halves are exact in binary, so the
// loop does reach kTightestSpacing itself.
constexpr double kSpacingStep = 0.5;

} // namespace

ReadingFit fitReading(std::string_view text, double slotWidth, int pixelSize, int minPixelSize,
                      const ReadingAdvance& advance) {
    // Counts code points, not bytes. The floor of 1 keeps the unsigned subtraction from wrapping
    // for empty text.
    const double gaps = static_cast<double>(std::max<std::size_t>(text::decode(text).size(), 1) - 1);
    const auto span = [&](int size, double spacing) { return advance(text, size) + gaps * spacing; };

    for (double spacing = 0; spacing >= kTightestSpacing; spacing -= kSpacingStep)
        if (const double w = span(pixelSize, spacing); w <= slotWidth)
            return {pixelSize, spacing, 1, w};
    for (int size = pixelSize - 1; size >= minPixelSize; --size)
        if (const double w = span(size, kTightestSpacing); w <= slotWidth)
            return {size, kTightestSpacing, 1, w};
    // When pixelSize is already below the floor, the loop above never runs and the size is not
    // raised.
    const int size = std::min(pixelSize, minPixelSize);
    const double w = span(size, kTightestSpacing);
    // A width of 20 in a slot of 15 scales by 0.75.
    const double scale = w > 0 ? std::min(1.0, slotWidth / w) : 1;
    return {size, kTightestSpacing, scale, w * scale};
}

} // namespace cantiva
