// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The set of painted tiles of the lyrics board. Each row's cells and its chips are cut into
// strips of a fixed width; a tile exists only for a strip that lies in (or near) the visible part
// of the page. When the board is laid out again, a tile whose row content is unchanged (by its
// signature, wherever the row moved) keeps its picture; the others are repainted.
#pragma once

#include <QRectF>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "app/board/board_layer.hpp"

class QQuickItem;

namespace cantiva {

struct RowExtent {
    QRectF cells; // everything the row's cells may paint (empty when none)
    QRectF chips; // everything the row's chips may paint (empty when none)
    std::uint64_t cellsSignature = 0;
    std::uint64_t chipsSignature = 0;
    double top = 0; // the row's top: signatures describe content relative to it
};

class BoardTiles {
public:
    static constexpr double kStripWidth = 512;

    BoardTiles(QQuickItem* board, const TileSource* source);
    ~BoardTiles();
    BoardTiles(const BoardTiles&) = delete;
    BoardTiles& operator=(const BoardTiles&) = delete;

    void setRows(std::vector<RowExtent> rows);
    // Makes the tiles for a board-local area and lets the others go.
    void show(const QRectF& visible);
    void repaintArea(std::size_t row, TileKind kind, const QRectF& boardRect);
    void repaintRow(std::size_t row);
    std::size_t tileCount() const { return tiles_.size(); }

private:
    using Key = std::tuple<int, std::size_t, int>; // kind, row, strip
    QRectF tileRect(const Key& key) const;
    const QRectF& extentOf(TileKind kind, std::size_t row) const;
    void release(BoardLayer* tile);
    BoardLayer* acquire(TileKind kind);

    QQuickItem* board_;
    const TileSource* source_;
    std::vector<RowExtent> rows_;
    std::map<Key, BoardLayer*> tiles_;
    std::vector<BoardLayer*> spare_[2];
    QRectF visible_;
};

} // namespace cantiva
