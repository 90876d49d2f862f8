// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A measurer with predictable numbers: every code point is half the font size wide (plus the
// letter spacing), a line is 1.25 × the font size high, wrapping is greedy per code point.
#pragma once

#include "core/poster/poster_geometry.hpp"
#include "core/text/utf8.hpp"

namespace cantiva::poster::testing {

class FakeMeasurer final : public TextMeasurer {
public:
    double lineHeight(const TextStyle& s) const override { return s.pixelSize * 1.25; }
    double width(const TextStyle& s, std::string_view text) const override {
        return static_cast<double>(text::splitCodePoints(text).size()) * (s.pixelSize / 2 + s.letterSpacing);
    }
    std::vector<std::string> wrap(const TextStyle& s, std::string_view text, double maxWidth,
                                  double firstIndent) const override {
        std::vector<std::string> lines;
        std::string current;
        double used = firstIndent;
        for (const std::string& cp : text::splitCodePoints(text)) {
            const double w = s.pixelSize / 2 + s.letterSpacing;
            if (!current.empty() && used + w > maxWidth) {
                lines.push_back(current);
                current.clear();
                used = 0;
            }
            current += cp;
            used += w;
        }
        if (!current.empty())
            lines.push_back(current);
        return lines;
    }
};

} // namespace cantiva::poster::testing
