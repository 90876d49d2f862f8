// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the lyrics board's pieces with a QPainter in board coordinates: a character cell (its
// frame with per-side bracket colours and per-corner radii, hover and selected looks mixed in by
// their transition progress), a space's comma, and a label chip.
#pragma once

#include <QFont>
#include <QRectF>

#include "core/editor/board_model.hpp"
#include "core/editor/board_readings.hpp"
#include "core/editor/chip_stack.hpp"

class QPainter;

namespace cantiva {

struct BoardFonts {
    QFont character; // 20 px
    QFont comma;     // 12 px
    QFont chip;      // 12 px bold
    static BoardFonts standard();
    // The chip font at a reading's size and letter spacing.
    QFont reading(int pixelSize, double letterSpacing = 0) const;
};

// Room around a cell for the hover lift and the selected cell's shadow (0 10 22).
inline constexpr double kCellShadowBlur = 22;
inline constexpr double kCellShadowOffsetY = 10;

// Everything a cell may paint, shadow included.
QRectF cellReach(const BoardCell& cell);
// Everything a chip may paint, its shadow (0 4 10) included.
QRectF chipReach(const BoardChip& chip);

// hover and selected run from 0 to 1 (already eased).
void paintBoardCell(QPainter& painter, const BoardFonts& fonts, const BoardCell& cell, double hover,
                    double selected);
void paintBoardChip(QPainter& painter, const BoardFonts& fonts, const BoardChip& chip);
// A reading: text in the mark chips' colour, centred in its box.
void paintBoardReading(QPainter& painter, const BoardFonts& fonts, const BoardReading& reading);
QRectF readingReach(const BoardReading& reading);

} // namespace cantiva
