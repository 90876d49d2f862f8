// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The poster's song name breaks only at spaces and beside CJK characters.
#include <gtest/gtest.h>

#include "core/poster/poster_geometry.hpp"
#include "render/poster_fonts.hpp"

namespace cantiva {
namespace {

using Lines = std::vector<std::string>;

TEST(PosterNameWrap, BreaksOnlyAtSpacesAndBesideCjk) {
    const QtTextMeasurer m;
    const auto& style = poster::styles::kSongName;
    const auto width = [&](const char* text) { return m.width(style, text); };
    struct Case {
        const char* text;
        double maxWidth;
        Lines lines;
    };
    const Case cases[] = {
        // Fits: one line, "/" and ":" are no break points.
        {"测试 海报/Poster:1", width("测试 海报/Poster:1") + 1, {"测试 海报/Poster:1"}},
        // Too long: it breaks at the space or between CJK characters, never inside "报/Poster:1".
        {"测试 海报/Poster:1", width("测试 海报/Poster:1") - 1, {"测试 海", "报/Poster:1"}},
        // One word longer than the line overflows whole.
        {"AAAAAAAAAA/BBBBBBBBBB", width("AAAAAAAAAA/"), {"AAAAAAAAAA/BBBBBBBBBB"}},
        {"Alpha-Beta Gamma", width("Alpha-Beta"), {"Alpha-Beta", "Gamma"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m.wrap(style, c.text, c.maxWidth, 0), c.lines) << c.text;
}

} // namespace
} // namespace cantiva
