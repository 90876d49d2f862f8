// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/editor/board_readings.hpp"

#include <map>
#include <utility>

namespace cantiva {

// Gives every reading of a finished layout a box above its cell, grouped by the cell's line. Cells
// hold indices, so the annotations must be the same vector the layout's index was built from.
std::vector<std::vector<BoardReading>> placeReadings(const BoardLayout& layout,
                                                     const std::vector<Annotation>& annotations,
                                                     const ReadingAdvance& advance) {
    using namespace board;
    std::vector<std::vector<BoardReading>> rows(layout.rows.size());
    // A song repeats its syllables in cells of the same few widths: fit each pair once.
    std::map<std::pair<std::string, double>, ReadingFit> fitted;
    for (const BoardCell& cell : layout.cells) {
        const double slot = cell.width + 2 * kCellMarginX;
        for (std::size_t k = 0; k < cell.readings.size(); ++k) {
            const std::string text = chipText(annotations[cell.readings[k]].text);
            // The slot width is part of the key because the same text may need another fit in a
            // wider cell.
            auto [it, added] = fitted.try_emplace({text, slot});
            if (added)
                it->second = fitReading(text, slot, kReadingPixelSize, kReadingMinPixelSize, advance);
            const ReadingFit& fit = it->second;
            // Counts upwards from the cell: with its top at 79, the first reading starts at 63 and
            // the second at 47.
            const double y = cell.y - static_cast<double>(k + 1) * kReadingRowHeight;
            rows[cell.line].push_back(
                {cell.x + (cell.width - fit.width) / 2, y, fit.width, kReadingRowHeight, text, fit});
        }
    }
    return rows;
}

} // namespace cantiva
