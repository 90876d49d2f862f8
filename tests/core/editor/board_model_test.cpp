// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/editor/board_model.hpp"

using namespace cantiva;
using Keys = std::vector<CharKey>;
using P = KeyPosition;

namespace {

// Checks how lyrics and annotations become the board: cells with keys and classes, chips, row
// heights, selection and the frame of a cell. Lyrics and an index built from the annotations go
// into the layout, which returns rows and cells in plain numbers. Text widths come from a function
// passed in, so no font is needed and every expected position can be worked out by hand. The
// counter gives each annotation an id of its own.
Annotation ann(std::string type, std::string text, Keys keys) {
    static int n = 0;
    return Annotation{"id" + std::to_string(++n), std::move(type), std::move(text), std::move(keys), {}};
}

// Every glyph is 20 wide and the last number, 12, is the width a space starts from, whatever the
// text.
BoardLayout lay(std::string_view lyrics, const std::vector<Annotation>& anns) {
    const BoardMeasure measure{[](const std::string&) { return 20.0; }, 12};
    return layoutBoard(lyrics, buildAnnotationIndex(anns), measure);
}

// Both lookups use at(), so a key that has no cell throws instead of reading a wrong one.
const BoardCell& cell(const BoardLayout& l, const CharKey& key) {
    return l.cells.at(l.cellByKey.at(key));
}

std::string classesOf(const BoardLayout& l, const CharKey& key) {
    const auto& c = cell(l, key);
    return cellClasses(c.selected, c.markPosition, c.notePosition);
}

} // namespace

// The first annotation covering a cell sets its bracket: 0-3 is the end of the first mark, though
// the second covers it too. A chip sits on the lower median of the sorted keys: 0-2 to 0-5 has
// index 1, which is 0-3. Chip numbers are places in the annotation list, so 0-3 holds 1 and 3 on
// top and 2 below.
TEST(BoardModel, ClassesAndChipsFollowTheFirstCoveringAnnotationAndTheMedian) {
    const std::vector<Annotation> anns{
        ann("mark", "A", {"0-0", "0-1", "0-2", "0-3"}), // chip on 0-1
        ann("mark", "B", {"0-5", "0-4", "0-3", "0-2"}), // stored unsorted; chip on 0-3
        ann("note", "N", {"0-3"}),
        ann("mark", "A", {"0-3"}), // same cell again: second chip, no change of brackets
    };
    const auto l = lay("abcdefg", anns);
    const struct {
        const char* key;
        const char* classes;
        std::vector<std::size_t> top, bottom;
    } cases[] = {
        {"0-0", "char-cell has-mark mark-start", {}, {}},
        {"0-1", "char-cell has-mark mark-middle", {0}, {}},
        {"0-2", "char-cell has-mark mark-middle", {}, {}},
        {"0-3", "char-cell has-mark has-note mark-end note-single", {1, 3}, {2}},
        {"0-4", "char-cell has-mark mark-middle", {}, {}},
        {"0-5", "char-cell has-mark mark-end", {}, {}},
        {"0-6", "char-cell", {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(classesOf(l, c.key), c.classes) << c.key;
        EXPECT_EQ(cell(l, c.key).topChips, c.top) << c.key;
        EXPECT_EQ(cell(l, c.key).bottomChips, c.bottom) << c.key;
    }
}

TEST(BoardModel, SpacesAreCommasWithoutKeysAndRunsSkipThem) {
    // Spaces get no key but still count in the numbering, so "a" is 0-1 and "b" is 0-4. The run
    // goes over the gap between them: start and end, not two singles.
    const auto l = lay(" a  b ", {ann("note", "x", {"0-1", "0-4"})});
    ASSERT_EQ(l.cells.size(), 6u);
    const bool spaces[] = {true, false, true, true, false, true};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(l.cells[i].isSpace, spaces[i]) << i;
        EXPECT_EQ(l.cells[i].key.empty(), spaces[i]) << i;
        if (spaces[i]) {
            EXPECT_EQ(l.cells[i].text, "，");
        }
    }
    EXPECT_EQ(classesOf(l, "0-1"), "char-cell has-note note-start");
    EXPECT_EQ(classesOf(l, "0-4"), "char-cell has-note note-end");
    EXPECT_EQ(cell(l, "0-1").bottomChips, std::vector<std::size_t>{0}); // lower median
}

TEST(BoardModel, RowsTakeTheirHeightFromTheLineFlags) {
    // Line 0: mark (chip on line 2); line 1: empty; line 2: mark and note; line 3: note; line 4: none.
    const auto l =
        lay("ab\n\ncd\nef\ngh", {ann("mark", "m", {"0-1", "2-0", "2-1"}), ann("note", "n", {"3-0", "2-1"}),
                                 ann("note", "gone", {"99-0", "x-1"})});
    // 64 is a row without annotations, 94 one with a mark, 104 one with a note, 126 one with both.
    // A mark also moves the cells down, from 8 to 34.
    const double heights[] = {94, 64, 126, 104, 64};
    const double marginTop[] = {34, 8, 34, 8, 8};
    ASSERT_EQ(l.rows.size(), 5u);
    // Rows start at 39 and lie 10 apart, so the tops are 39, 143, 217, 353 and 467. After the loop
    // top is 541; without the last gap and with 39 below, the height is 570.
    double top = 39;
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(l.rows[i].height, heights[i]) << i;
        EXPECT_EQ(l.rows[i].top, top) << i;
        // The empty line has a row with a height but no cells, so there is no first cell to look
        // at.
        if (l.rows[i].cellCount) {
            EXPECT_EQ(l.cells[l.rows[i].firstCell].y, top + marginTop[i]) << i;
        }
        top += heights[i] + 10;
    }
    EXPECT_EQ(l.height, top - 10 + 39);
    EXPECT_TRUE(cell(l, "0-1").topChips.empty());
    EXPECT_EQ(cell(l, "2-0").topChips, std::vector<std::size_t>{0});
    // Flags come from the line number alone, whether or not the character exists.
    EXPECT_EQ(lineFlags({ann("mark", "m", {"1-50", "1.5-0", "-1"})}, 3),
              (std::vector<LineFlags>{{}, {true, false}, {}}));
}

TEST(BoardModel, CellGeometryAndSelection) {
    auto l = lay("a b", {});
    // a: margin 2, width max(38, 20+18); space: margin 5, width 12+16.
    EXPECT_EQ(l.cells[0].x, 31);
    EXPECT_EQ(l.cells[0].width, 38);
    // The first cell's right edge, 31 + 38, then its margin of 2 and the space's of 5: margins add
    // up and do not overlap, giving 76.
    EXPECT_EQ(l.cells[1].x, 31 + 38 + 2 + 5);
    EXPECT_EQ(l.cells[1].width, 28);
    EXPECT_EQ(l.cells[2].x, 76 + 28 + 5 + 2);
    EXPECT_EQ(l.contentWidth, 111 + 38 + 2 + 29);
    // Returns the cells whose state changed, so that only these need drawing again. A key without
    // a cell, such as 9-9, is passed over. Clearing the selection reports cell 2 once more.
    EXPECT_EQ(applySelection(l, {"0-2", "9-9"}), std::vector<std::size_t>{2});
    EXPECT_EQ(classesOf(l, "0-2"), "char-cell selected");
    EXPECT_EQ(applySelection(l, {}), std::vector<std::size_t>{2});
}

// Tab and carriage return are white space inside a cell: whatever their glyph advance, the cell
// takes the minimum width (and a wide glyph still widens its cell).
TEST(BoardModel, WhiteSpaceInsideACellCollapsesToTheMinimumWidth) {
    const BoardMeasure wide{[](const std::string&) { return 80.0; }, 12};
    const auto l = layoutBoard("a\tb\r", buildAnnotationIndex({}), wide);
    ASSERT_EQ(l.cells.size(), 4u);
    // The glyph's 80 and 18 around it, above the minimum of 38.
    EXPECT_EQ(l.cells[0].width, 98);
    EXPECT_EQ(l.cells[1].width, 38);
    EXPECT_EQ(l.cells[3].width, 38);
    // Unlike a space, the tab keeps its key, so it can still be selected and annotated.
    EXPECT_EQ(l.cells[1].key, "0-1");
}

TEST(BoardModel, BracketRulesApplyInOrder) {
    using T = BorderTint;
    const auto f = [](std::optional<P> m, std::optional<P> n) { return cellFrame(m, n); };
    // Clockwise from the top left, the order in which the cases list them.
    struct Radii {
        double tl, tr, br, bl;
    };
    const struct {
        std::optional<P> mark, note;
        Radii radii;
    } cases[] = {
        {std::nullopt, std::nullopt, {10, 10, 10, 10}}, {P::Start, P::Middle, {0, 0, 0, 0}},
        {P::Middle, P::Single, {0, 0, 13, 13}},         {P::End, P::Start, {10, 13, 10, 13}},
        {P::Single, std::nullopt, {13, 13, 10, 10}},    {std::nullopt, P::End, {10, 10, 13, 10}},
        {P::Middle, std::nullopt, {0, 0, 0, 0}},
    };
    // The note's rule comes after the mark's and wins where both set a corner. Mark Start with
    // note Middle ends at four zeros, as Middle clears all corners; mark Middle with note Single
    // clears them first and then gets 13 at the bottom.
    for (const auto& c : cases) {
        const auto fr = f(c.mark, c.note);
        EXPECT_EQ(fr.radiusTopLeft, c.radii.tl);
        EXPECT_EQ(fr.radiusTopRight, c.radii.tr);
        EXPECT_EQ(fr.radiusBottomRight, c.radii.br);
        EXPECT_EQ(fr.radiusBottomLeft, c.radii.bl);
    }
    // The mark owns the top edge and the note the bottom one, so both are thick at once. The left
    // edge stays thin and transparent, as neither run starts here.
    const auto middle = f(P::Middle, P::End);
    EXPECT_EQ(middle.borderTop, 3);
    EXPECT_EQ(middle.borderBottom, 3);
    EXPECT_EQ(middle.borderLeft, 1);
    EXPECT_EQ(middle.tintTop, T::Mark);
    EXPECT_EQ(middle.tintBottom, T::Note);
    EXPECT_EQ(middle.tintLeft, T::Transparent);
    EXPECT_EQ(f(std::nullopt, std::nullopt), CellFrame{});
}

// A line break becomes one space and a run of spaces and tabs shrinks to one.
TEST(BoardModel, ChipTextStaysOnOneLine) {
    EXPECT_EQ(chipText("两行\n备注"), "两行 备注");
    EXPECT_EQ(chipText("a  \t b"), "a b");
    EXPECT_EQ(chipText("\u3000a"), "\u3000a"); // only the blanks a label collapses
}
