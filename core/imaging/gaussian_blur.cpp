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

// One box pass along a line of `count` pixels spaced `step` apart; `line` is copied first so
// the pass can write in place.
void boxLine(std::uint32_t* first, int count, int step, int radius, std::vector<std::uint32_t>& line) {
    line.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        line[static_cast<std::size_t>(i)] = first[static_cast<std::ptrdiff_t>(i) * step];
    auto at = [&](int i) { return line[static_cast<std::size_t>(std::clamp(i, 0, count - 1))]; };
    const std::uint32_t width = static_cast<std::uint32_t>(2 * radius + 1);
    std::uint32_t sum[4] = {0, 0, 0, 0};
    for (int i = -radius; i <= radius; ++i) {
        const std::uint32_t p = at(i);
        for (int c = 0; c < 4; ++c)
            sum[c] += (p >> (8 * c)) & 0xffu;
    }
    for (int i = 0; i < count; ++i) {
        std::uint32_t out = 0;
        for (int c = 0; c < 4; ++c)
            out |= ((sum[c] + width / 2) / width) << (8 * c);
        first[static_cast<std::ptrdiff_t>(i) * step] = out;
        const std::uint32_t in = at(i + radius + 1);
        const std::uint32_t gone = at(i - radius);
        for (int c = 0; c < 4; ++c)
            sum[c] = sum[c] + ((in >> (8 * c)) & 0xffu) - ((gone >> (8 * c)) & 0xffu);
    }
}

} // namespace

void gaussianBlur(std::uint32_t* pixels, int width, int height, int stride, double sigma) {
    if (pixels == nullptr || width <= 0 || height <= 0)
        return;
    std::vector<std::uint32_t> line;
    for (const int boxWidth : boxWidthsForGaussian(sigma)) {
        const int radius = (boxWidth - 1) / 2;
        if (radius == 0)
            continue;
        for (int y = 0; y < height; ++y)
            boxLine(pixels + static_cast<std::ptrdiff_t>(y) * stride, width, 1, radius, line);
        for (int x = 0; x < width; ++x)
            boxLine(pixels + x, height, stride, radius, line);
    }
}

} // namespace cantiva
