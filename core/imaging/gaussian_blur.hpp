// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A Gaussian blur of 32-bit pixels (four 8-bit channels, e.g. premultiplied ARGB), done as three
// box blurs per direction with running sums: linear in the pixel count whatever the radius.
#pragma once

#include <array>
#include <cstdint>

namespace cantiva {

// The widths (odd) of three box blurs whose succession approximates a Gaussian of `sigma`.
std::array<int, 3> boxWidthsForGaussian(double sigma);

// Blurs in place; `stride` is the row length in pixels. Pixels beyond the edges repeat the edge
// pixel, so a uniform image stays uniform and the borders do not darken. Sigmas past 127
// blur as much as 127 does.
void gaussianBlur(std::uint32_t* pixels, int width, int height, int stride, double sigma);

} // namespace cantiva
