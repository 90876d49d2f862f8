// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The label chips of the board placed on their median cells: stacked outwards from the cell,
// centred on it, one line each, cut with an ellipsis at the chip's maximum width. Text is
// measured by the caller's font, through a callback.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor/board_model.hpp"

namespace cantiva {

struct ChipTextMeasure {
    // Advance of a one-line text in the chip font (12 px, bold).
    std::function<double(std::string_view)> width;
    // The text cut at its end to fit maxWidth, ellipsis included.
    std::function<std::string(std::string_view, double maxWidth)> elide;
};

struct BoardChip {
    double x = 0, y = 0, width = 0, height = board::kChipHeight;
    std::string text; // as drawn: one line, cut to fit
    bool mark = true;
    bool operator==(const BoardChip&) const = default;
};

// Chips per row of the layout (a stack may reach into the row above or below; it belongs to the
// row of its cell). `annotations` are the song's, in the order the layout's chip indices use.
std::vector<std::vector<BoardChip>> stackChips(const BoardLayout& layout,
                                               const std::vector<Annotation>& annotations,
                                               const ChipTextMeasure& measure);

} // namespace cantiva
