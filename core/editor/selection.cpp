// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/editor/selection.hpp"

#include <algorithm>

#include "core/editor/char_keys.hpp"

namespace cantiva {

// Carries a selection through one pointer gesture, each step taking the old value and returning
// the new one. pressCell starts the drag, enterCell extends it, and releasePointer ends it and
// hands out the keys placeMenuAnchor needs. Keys stay in pick order here; sorting is done on
// copies when they are read.
bool Selection::contains(const CharKey& key) const {
    return std::find(selectedKeys.begin(), selectedKeys.end(), key) != selectedKeys.end();
}

Selection pressCell(Selection selection, const CharKey& key) {
    selection.selectedKeys = {key};
    selection.isDragging = true;
    selection.menuAnchor.reset();
    return selection;
}

Selection enterCell(Selection selection, const CharKey& key) {
    // Dragging back over a picked cell neither removes nor repeats it.
    if (selection.isDragging && !selection.contains(key))
        selection.selectedKeys.push_back(key);
    return selection;
}

ReleaseOutcome releasePointer(Selection selection) {
    if (!selection.isDragging)
        return {std::move(selection), {}};
    selection.isDragging = false;
    // Copied first, because the return statement moves the selection away.
    std::vector<CharKey> keys = selection.selectedKeys;
    return {std::move(selection), std::move(keys)};
}

Selection placeMenuAnchor(Selection selection, const std::vector<CharKey>& keys, const CellBoxLookup& cellBox,
                          double scrollLeft, double scrollTop) {
    if (selection.isDragging || selection.selectedKeys != keys)
        return selection; // the selection changed since the release; the placement is stale
    std::optional<double> top;
    std::optional<double> right;
    for (const auto& key : sortCharKeys(keys)) {
        const auto box = cellBox(key);
        if (!box)
            continue;
        // Boxes with top 100, right 60 and top 120, right 90 give 100 and 90; unscrolled, the
        // anchor is top 56, left 98.
        top = top ? std::min(*top, box->top) : box->top;
        right = right ? std::max(*right, box->right) : box->right;
    }
    // top and right are set together, so testing one covers both.
    if (!top)
        selection.menuAnchor.reset();
    else
        selection.menuAnchor = MenuAnchor{*top + scrollTop - 44, *right + scrollLeft + 8};
    return selection;
}

std::vector<CharKey> sortedSelection(const Selection& selection) {
    return sortCharKeys(selection.selectedKeys);
}

std::string selectedText(const Selection& selection, const std::vector<std::string>& lines) {
    return charsAtKeys(sortedSelection(selection), lines);
}

} // namespace cantiva
