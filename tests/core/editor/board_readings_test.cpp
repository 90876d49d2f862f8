// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/editor/board_readings.hpp"
#include "core/editor/chip_stack.hpp"
#include "core/editor/reading_marks.hpp"

using namespace cantiva;

namespace {

Annotation ann(std::string id, std::string type, std::string text, std::vector<CharKey> keys) {
    return Annotation{std::move(id), std::move(type), std::move(text), std::move(keys), {}};
}

Annotation pinyin(std::string id, CharKey key, std::string syllable) {
    return makeReadingMark(std::move(id), std::move(key), std::move(syllable), ReadingKind::Pinyin);
}

// Whatever the text, it measures 20, so cell positions do not depend on a font and the two layouts
// can be compared exactly.
const BoardMeasure kMeasure{[](const std::string&) { return 20.0; }, 12};
const ChipTextMeasure kChipMeasure{[](std::string_view t) { return static_cast<double>(t.size()); },
                                   [](std::string_view t, double) { return std::string(t); }};
// Width grows with bytes and pixel size: "guāng" has 6 bytes because of the ā, so it is 3 pixel
// sizes wide.
const ReadingAdvance kAdvance = [](std::string_view t, int size) {
    return static_cast<double>(t.size()) * size / 2.0;
};

// Four lines, as many as the expectation tables have entries. The third starts with a space, so
// key 2-0 names that space and 2-1 the character after it.
constexpr const char* kLyrics = "晨光里\n的小河\n 流 \n水";

// Marks and notes on every line, so that a reading-row shift would show in every metric.
std::vector<Annotation> plainAnnotations() {
    return {ann("m0", "mark", "⤴", {"0-0", "0-1"}), ann("n1", "note", "轻", {"1-1"}),
            ann("m1", "mark", "延", {"1-2"}), ann("n3", "note", "弱", {"3-0"})};
}

} // namespace

TEST(BoardReadings, LinesWithoutReadingsKeepTheirGeometryAndReadingLinesGrowByTheirRows) {
    std::vector<Annotation> withReadings = plainAnnotations();
    withReadings.push_back(pinyin("r1", "1-0", "de"));
    withReadings.push_back(pinyin("r2", "1-2", "hé"));
    withReadings.push_back(makeReadingMark("r3", "1-2", "ho4", ReadingKind::Jyutping)); // two rows on 1-2
    withReadings.push_back(pinyin("r4", "2-0", "kong")); // on a space: not drawn, no row
    withReadings.push_back(pinyin("r5", "3-9", "guò"));  // past the line's end: no row
    const auto before = layoutBoard(kLyrics, buildAnnotationIndex(plainAnnotations()), kMeasure);
    const auto after = layoutBoard(kLyrics, buildAnnotationIndex(withReadings), kMeasure);

    // The row grows by its fullest cell, not by the sum: 1-0 carries one reading and 1-2 two,
    // which makes 2 rows, not 3.
    const double grown = 2 * board::kReadingRowHeight;
    // Row 1 keeps its top and gets taller; the rows below it move down by that growth.
    const double rowShift[] = {0, 0, grown, grown};
    const double heightGrowth[] = {0, grown, 0, 0};
    ASSERT_EQ(after.rows.size(), before.rows.size());
    for (std::size_t r = 0; r < before.rows.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(after.rows[r].top, before.rows[r].top + rowShift[r]);
        EXPECT_EQ(after.rows[r].height, before.rows[r].height + heightGrowth[r]);
        // Readings are stored with the type "mark". Row 2 carries no annotation but the reading on
        // its space, so counting that reading as a mark would turn its flag on.
        EXPECT_EQ(after.rows[r].flags.hasMark, before.rows[r].flags.hasMark);
        EXPECT_EQ(after.rows[r].flags.readingRows, r == 1 ? 2u : 0u);
        for (std::size_t c = before.rows[r].firstCell;
             c < before.rows[r].firstCell + before.rows[r].cellCount; ++c) {
            const BoardCell &a = after.cells[c], &b = before.cells[c];
            EXPECT_EQ(a.x, b.x);
            // Reading rows sit above the cells, so cells move by the shift of their row plus its
            // own growth: in row 1 by 0 + grown, in row 2 by grown + 0.
            EXPECT_EQ(a.y, b.y + rowShift[r] + heightGrowth[r]);
            EXPECT_EQ(a.width, b.width);
            // A reading is no bracket and no chip.
            EXPECT_EQ(a.frame, b.frame);
            EXPECT_EQ(a.markPosition, b.markPosition);
            EXPECT_EQ(a.topChips.size(), b.topChips.size());
        }
    }
    EXPECT_EQ(after.height, before.height + grown);
}

TEST(BoardReadings, ReadingsStandOverTheirCellsAndTheChipsAboveThem) {
    // The mark is stored before the readings and still has to end up above them; the reading of
    // cell 0 is stored last and still comes out first.
    const std::vector<Annotation> anns{ann("m", "mark", "换气", {"0-1"}), pinyin("a", "0-1", "guāng"),
                                       makeReadingMark("b", "0-1", "gwong1", ReadingKind::Jyutping),
                                       pinyin("c", "0-0", "chén")};
    const auto layout = layoutBoard("晨光", buildAnnotationIndex(anns), kMeasure);
    const auto readings = placeReadings(layout, anns, kAdvance);
    const auto chips = stackChips(layout, anns, kChipMeasure);
    const BoardCell &chen = layout.cells[0], &guang = layout.cells[1];
    const double centre = guang.x + guang.width / 2;

    ASSERT_EQ(readings[0].size(), 3u);
    const struct {
        const char* text;
        double centreX, y;
    } expected[] = {
        {"chén", chen.x + chen.width / 2, chen.y - 16},
        {"guāng", centre, guang.y - 16}, // the first stored reading nearest the cell
        {"gwong1", centre, guang.y - 32},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(readings[0][i].text, expected[i].text);
        EXPECT_DOUBLE_EQ(readings[0][i].x + readings[0][i].width / 2, expected[i].centreX);
        EXPECT_EQ(readings[0][i].y, expected[i].y);
        EXPECT_EQ(readings[0][i].fit.pixelSize, board::kReadingPixelSize);
    }
    // The three readings are marks too, but stackChips makes no chips of them.
    ASSERT_EQ(chips[0].size(), 1u);
    EXPECT_EQ(chips[0][0].text, "换气");
    // y is the top edge: up past two reading rows of 16, then the gap, then the chip's own height.
    EXPECT_EQ(chips[0][0].y, guang.y - 32 - board::kStackOffset - board::kChipHeight);
}
