// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/css_color.hpp"

#include "core/text/hex_digit.hpp"

namespace cantiva {

namespace {
// Reads colour text into a QColor: cssColor drops an optional '#', then byteAt turns each digit
// pair into 0 to 255, or -1 if either lookup is negative, which makes the whole colour invalid.
int byteAt(std::string_view hex, std::size_t i) {
    const int hi = text::hexDigitValue(hex[i]), lo = text::hexDigitValue(hex[i + 1]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}
} // namespace

QColor cssColor(std::string_view hex) {
    if (hex == "transparent")
        return QColor(0, 0, 0, 0);
    if (!hex.empty() && hex.front() == '#')
        hex.remove_prefix(1);
    // Keeps byteAt's i + 1 inside the view; six digits mean alpha 255.
    if (hex.size() != 6 && hex.size() != 8)
        return {};
    const int r = byteAt(hex, 0), g = byteAt(hex, 2), b = byteAt(hex, 4);
    const int a = hex.size() == 8 ? byteAt(hex, 6) : 255;
    if (r < 0 || g < 0 || b < 0 || a < 0)
        return {};
    return QColor(r, g, b, a);
}

} // namespace cantiva
