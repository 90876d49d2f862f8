// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>
#include <map>

#include "core/editor/char_keys.hpp"
#include "core/editor/selection.hpp"

using namespace cantiva;
using Keys = std::vector<CharKey>;

namespace {

// The drag is left open: the result still has isDragging set, and a caller that wants a finished
// selection passes it to releasePointer.
Selection drag(const CharKey& first, const Keys& entered) {
    Selection s = pressCell(clearSelection(), first);
    for (const auto& k : entered)
        s = enterCell(s, k);
    return s;
}

} // namespace

TEST(Selection, DragAppendsEnteredCellsOnceInPickOrder) {
    // Entering 0-4 a second time neither removes it nor moves it to the end.
    const auto forward = drag("0-3", {"0-4", "0-5", "0-4", "1-2"});
    EXPECT_EQ(forward.selectedKeys, (Keys{"0-3", "0-4", "0-5", "1-2"}));
    const auto backward = drag("1-2", {"0-5", "0-4", "0-3", "0-5"});
    EXPECT_EQ(backward.selectedKeys, (Keys{"1-2", "0-5", "0-4", "0-3"}));
    EXPECT_EQ(sortedSelection(forward), sortedSelection(backward));
    const auto lines = lyricsLines("abcdef\nxyz");
    // The characters come in text order although they were picked backwards, and nothing is put
    // between the lines: the two literals join to "defz".
    EXPECT_EQ(selectedText(backward, lines), "def"
                                             "z");
}

TEST(Selection, PressReplacesWhateverWasSelectedAndDropsTheAnchor) {
    Selection s = drag("0-1", {"0-2"});
    s = releasePointer(s).selection;
    s.menuAnchor = MenuAnchor{1, 2};
    s = pressCell(s, "0-2");
    EXPECT_EQ(s.selectedKeys, Keys{"0-2"});
    EXPECT_TRUE(s.isDragging);
    EXPECT_FALSE(s.menuAnchor);
}

TEST(Selection, EnterAndReleaseOutsideADragChangeNothing) {
    Selection held;
    // Keys without isDragging are the state after a release, in which entering a cell must not
    // extend the selection.
    held.selectedKeys = {"0-1"};
    EXPECT_EQ(enterCell(held, "0-2"), held);
    const auto out = releasePointer(held);
    EXPECT_EQ(out.selection, held);
    EXPECT_TRUE(out.placeKeys.empty());
    EXPECT_TRUE(releasePointer(clearSelection()).placeKeys.empty());
}

TEST(Selection, ReleaseEndsTheDragAndAsksForTheKeysAsTheyStand) {
    const auto out = releasePointer(drag("0-2", {"0-0"}));
    EXPECT_FALSE(out.selection.isDragging);
    EXPECT_FALSE(out.selection.menuShown());
    // The keys come in pick order, unsorted. No menu shows yet; it needs placeMenuAnchor, called
    // later with these keys.
    EXPECT_EQ(out.placeKeys, (Keys{"0-2", "0-0"}));
}

TEST(Selection, AnchorSitsRightOfTheRightmostAndAboveTheHighestCell) {
    // The boxes read left, top, right, bottom.
    const std::map<CharKey, CellBox> boxes{
        {"0-3", {100, 200, 140, 244}}, {"0-5", {190.5, 200, 230.5, 244}}, {"1-2", {50, 330, 90, 374}}};
    const CellBoxLookup lookup = [&](const CharKey& k) -> std::optional<CellBox> {
        const auto it = boxes.find(k);
        return it == boxes.end() ? std::nullopt : std::optional<CellBox>(it->second);
    };
    // The rightmost cell is not the last one picked; the unknown key has no cell and is left out.
    Selection s = releasePointer(drag("1-2", {"0-5", "0-3", "9-9"})).selection;
    s = placeMenuAnchor(s, s.selectedKeys, lookup, 5, 1000);
    ASSERT_TRUE(s.menuShown());
    // The top edge 200 of the highest cell plus the offset 1000 less 44, then the right edge 230.5
    // of 0-5 plus the offset 5 and a gap of 8: the anchor is (1156, 243.5).
    EXPECT_EQ(*s.menuAnchor, (MenuAnchor{200 + 1000 - 44, 230.5 + 5 + 8}));

    Selection none = releasePointer(drag("7-7", {})).selection;
    // An anchor is set beforehand to show that placing with no known cell clears it.
    none.menuAnchor = MenuAnchor{};
    none = placeMenuAnchor(none, none.selectedKeys, lookup, 0, 0);
    EXPECT_FALSE(none.menuAnchor);
    EXPECT_EQ(none.selectedKeys, Keys{"7-7"}); // held: selected, no menu

    // A new press or a clearing came before the frame: the stale placement is dropped.
    const Selection again = drag("0-3", {});
    // Here the keys match, but the drag is still open, so the selection comes back without an
    // anchor.
    EXPECT_EQ(placeMenuAnchor(again, {"0-3"}, lookup, 0, 0), again);
    EXPECT_EQ(placeMenuAnchor(clearSelection(), {"0-3"}, lookup, 0, 0), clearSelection());
}
