// The characters picked on the lyrics board, with the floating menu's anchor.
#pragma once

#include <optional>
#include <vector>

#include "core/library/song.hpp"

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
    bool operator==(const Selection&) const = default;
};

inline Selection clearSelection() {
    return Selection{};
}

} // namespace cantiva
