// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The characters picked on the lyrics board, with the floating menu's anchor, and the gesture
// that changes them: press on a cell, enter cells while dragging, release, place the anchor.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/library/library_state.hpp"

namespace cantiva {

struct MenuAnchor {
    double top = 0;
    double left = 0;
    bool operator==(const MenuAnchor&) const = default;
};

struct Selection {
    std::vector<CharKey> selectedKeys; // in the order picked, never a key twice
    bool isDragging = false;
    std::optional<MenuAnchor> menuAnchor;

    bool empty() const { return selectedKeys.empty(); }
    bool contains(const CharKey& key) const;
    // The floating menu shows exactly when there is an anchor and something is selected.
    bool menuShown() const { return menuAnchor.has_value() && !selectedKeys.empty(); }
    bool operator==(const Selection&) const = default;
};

inline Selection clearSelection() {
    return Selection{};
}

// A press on a character cell: that key alone, dragging, no anchor.
Selection pressCell(Selection selection, const CharKey& key);

// The pointer entered a cell: appended while dragging unless already picked.
Selection enterCell(Selection selection, const CharKey& key);

struct ReleaseOutcome {
    Selection selection;
    // Keys to place the anchor for in the next frame; empty when nothing is to be placed.
    std::vector<CharKey> placeKeys;
};

// A button went up anywhere: ends dragging; a non-empty selection asks for an anchor next frame.
ReleaseOutcome releasePointer(Selection selection);

// The border box of a cell on the screen (viewport coordinates).
struct CellBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};
using CellBoxLookup = std::function<std::optional<CellBox>(const CharKey&)>;

// Anchors the menu 8 right of the rightmost and 44 above the highest of the keys' cells, in page
// coordinates (viewport + scroll offset); keys without a cell are left out, no cell = no anchor.
// A selection that changed since the release (a new press, a clearing) is left as it is.
Selection placeMenuAnchor(Selection selection, const std::vector<CharKey>& keys, const CellBoxLookup& cellBox,
                          double scrollLeft, double scrollTop);

// The selected keys in key order, and their characters at the given lines.
std::vector<CharKey> sortedSelection(const Selection& selection);
std::string selectedText(const Selection& selection, const std::vector<std::string>& lines);

} // namespace cantiva
