// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/editor/chip_stack.hpp"

using namespace cantiva;

namespace {

Annotation ann(std::string type, std::string text, std::vector<CharKey> keys) {
    return Annotation{"id", std::move(type), std::move(text), std::move(keys), {}};
}

// Every byte is 1 px wide; eliding keeps the first bytes that fit and appends "…" (3 bytes).
const ChipTextMeasure kMeasure{
    [](std::string_view text) { return static_cast<double>(text.size()); },
    [](std::string_view text, double maxWidth) {
        // maxWidth has to be at least 3, as the subtraction is unsigned; for 242 the first 239
        // bytes are kept and the ellipsis fills the rest.
        return std::string(text.substr(0, static_cast<std::size_t>(maxWidth) - 3)) + "…";
    }};

} // namespace

TEST(ChipStack, StacksRunOutwardsFromTheMedianCellCentredOnIt) {
    // "first" covers three cells, and its median key 0-1 puts it in the same stack as the two
    // annotations on 0-1 alone.
    const std::vector<Annotation> anns{
        ann("mark", "first", {"0-0", "0-1", "0-2"}),
        ann("mark", "second mark", {"0-1"}),
        ann("note", "a\n  note", {"0-1"}),
        ann("mark", "elsewhere", {"1-0"}),
    };
    const BoardMeasure measure{[](const std::string&) { return 20.0; }, 12};
    const auto layout = layoutBoard("abc\nd", buildAnnotationIndex(anns), measure);
    const auto rows = stackChips(layout, anns, kMeasure);
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), 3u);
    const BoardCell& cell = layout.cells[1];
    const double centre = cell.x + cell.width / 2;
    // The older mark next to the cell, the newer one above it; the note below, on one line.
    const struct {
        const char* text;
        // A chip is 18 wider than its text. The first mark stands 4 + 22 above the cell and the
        // next is 26 higher: tops at cell.y - 26 and cell.y - 52. The note starts 4 below the
        // cell, which is 44 high.
        double width, y;
        bool mark;
    } expected[] = {
        {"first", 5 + 18, cell.y - 4 - 22, true},
        {"second mark", 11 + 18, cell.y - 4 - 22 - 26, true},
        {"a note", 6 + 18, cell.y + 44 + 4, false},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].text);
        // The line break and two spaces inside the note come out as one space, so it measures 6.
        EXPECT_EQ(rows[0][i].text, expected[i].text);
        EXPECT_EQ(rows[0][i].width, expected[i].width);
        EXPECT_EQ(rows[0][i].x, centre - expected[i].width / 2);
        EXPECT_EQ(rows[0][i].y, expected[i].y);
        EXPECT_EQ(rows[0][i].mark, expected[i].mark);
    }
    EXPECT_EQ(rows[1].size(), 1u);
}

TEST(ChipStack, TextsWiderThanTheChipAreCutWithAnEllipsis) {
    const std::vector<Annotation> anns{ann("note", std::string(300, 'x'), {"0-0"})};
    const BoardMeasure measure{[](const std::string&) { return 20.0; }, 12};
    const auto rows = stackChips(layoutBoard("a", buildAnnotationIndex(anns), measure), anns, kMeasure);
    ASSERT_EQ(rows[0].size(), 1u);
    EXPECT_EQ(rows[0][0].text, std::string(239, 'x') + "…");
    // 239 bytes plus 3 for the ellipsis make 242, and the 18 around the text bring the chip to
    // 260.
    EXPECT_EQ(rows[0][0].width, 260);
}
