// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The readings of the board: small text centred over each character in the rows just above its
// cell, the first reading nearest the cell. Each reading keeps within its cell's margin box, so
// readings of neighbouring characters may touch but never overlap.
#pragma once

#include <string>
#include <vector>

#include "core/editor/board_model.hpp"
#include "core/readings/reading_fit.hpp"

namespace cantiva {

struct BoardReading {
    double x = 0, y = 0, width = 0, height = board::kReadingRowHeight; // the text's box
    std::string text;
    ReadingFit fit;
    bool operator==(const BoardReading&) const = default;
};

// Readings per row of the layout. `advance` measures the reading font at a pixel size.
std::vector<std::vector<BoardReading>> placeReadings(const BoardLayout& layout,
                                                     const std::vector<Annotation>& annotations,
                                                     const ReadingAdvance& advance);

} // namespace cantiva
