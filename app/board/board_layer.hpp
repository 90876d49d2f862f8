// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One painted tile of the lyrics board: a strip of one row's cells, or of one row's label chips
// (the chips lie above every row and let the pointer through). Tiles are made only for what the
// page can show and are handed to other rows as it scrolls.
#pragma once

#include <QQuickPaintedItem>
#include <cstddef>

namespace cantiva {

enum class TileKind { Cells, Chips };

// What paints a tile's content, in board coordinates, limited to `area`.
class TileSource {
public:
    virtual ~TileSource() = default;
    virtual void paintTile(QPainter& painter, TileKind kind, std::size_t row, const QRectF& area) const = 0;
};

class BoardLayer : public QQuickPaintedItem {
public:
    BoardLayer(QQuickItem* board, const TileSource* source, TileKind kind);
    void setRow(std::size_t row) { row_ = row; }
    std::size_t row() const { return row_; }
    TileKind kind() const { return kind_; }
    // Repaints everything (an explicit rect: a bare update() after a partial one would repaint
    // only the partial rect).
    void repaintAll();
    // Repaints the part of the tile under a board-local rectangle.
    void repaintArea(const QRectF& boardRect);
    void paint(QPainter* painter) override;

private:
    const TileSource* source_;
    TileKind kind_;
    std::size_t row_ = 0;
};

} // namespace cantiva
