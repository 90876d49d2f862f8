// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/board/board_layer.hpp"

#include <QPainter>
#include <cmath>

namespace cantiva {

BoardLayer::BoardLayer(QQuickItem* board, const TileSource* source, TileKind kind)
    : QQuickPaintedItem(board), source_(source), kind_(kind) {
    // Chip tiles sit at a higher z than cell tiles, so a label reaching over a neighbouring row
    // stays above that row's cells.
    setZ(kind == TileKind::Chips ? 6 : 0);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setAntialiasing(true);
}

void BoardLayer::repaintAll() {
    update(QRect(0, 0, static_cast<int>(std::ceil(width())), static_cast<int>(std::ceil(height()))));
}

void BoardLayer::repaintArea(const QRectF& boardRect) {
    // Taking off the tile's position turns board coordinates into tile coordinates: for a tile at
    // (512, 100), the board point (600, 120) becomes (88, 20).
    const QRectF local = boardRect.translated(-position()) & QRectF(0, 0, width(), height());
    if (!local.isEmpty())
        update(local.toAlignedRect());
}

void BoardLayer::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    const QRectF clip =
        painter->hasClipping() ? painter->clipBoundingRect() : QRectF(0, 0, width(), height());
    // The source draws in board coordinates, so the painter moves back by the tile's position
    // while the clip moves the opposite way to name the same area.
    painter->translate(-x(), -y());
    source_->paintTile(*painter, kind_, row_, clip.translated(x(), y()));
}

} // namespace cantiva
