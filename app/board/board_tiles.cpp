// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/board/board_tiles.hpp"

#include <QQuickItem>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>
#include <unordered_map>

namespace cantiva {

namespace {

// Label stacks reach up to this far beyond their row; rows this far outside the area are looked at.
constexpr double kRowReach = 600;
// The limit holds for cells and chips separately.
constexpr std::size_t kSpareTiles = 24;

// The number serves as the first part of a Key and as the index into spare_ and bySignature, so
// the other places that turn 0 and 1 back into a kind must agree with it.
int kindIndex(TileKind kind) {
    return kind == TileKind::Cells ? 0 : 1;
}

} // namespace

BoardTiles::BoardTiles(QQuickItem* board, const TileSource* source) : board_(board), source_(source) {}

BoardTiles::~BoardTiles() = default; // tiles are children of the board

const QRectF& BoardTiles::extentOf(TileKind kind, std::size_t row) const {
    return kind == TileKind::Cells ? rows_[row].cells : rows_[row].chips;
}

// Strip n covers 512 * n to 512 * (n + 1): an extent from 20 to 700 gives strip 1 the part from
// 512 to 700. Rounding outwards to whole pixels leaves no gap, as strips meet at whole numbers.
// The result is empty when the strip misses the extent. The key's row must exist in rows_.
QRectF BoardTiles::tileRect(const Key& key) const {
    const auto [kind, row, strip] = key;
    const QRectF& extent = extentOf(kind == 0 ? TileKind::Cells : TileKind::Chips, row);
    const QRectF band(strip * kStripWidth, extent.top(), kStripWidth, extent.height());
    return QRectF((extent & band).toAlignedRect());
}

// The tile is hidden for reuse or deleted, so the caller must also drop it from tiles_.
void BoardTiles::release(BoardLayer* tile) {
    auto& spare = spare_[kindIndex(tile->kind())];
    if (spare.size() >= kSpareTiles) {
        delete tile;
        return;
    }
    tile->setVisible(false);
    spare.push_back(tile);
}

// A reused tile still has its former row, place and picture; the caller sets the first two and
// asks for a full repaint.
BoardLayer* BoardTiles::acquire(TileKind kind) {
    auto& spare = spare_[kindIndex(kind)];
    if (spare.empty())
        return new BoardLayer(board_, source_, kind);
    BoardLayer* tile = spare.back();
    spare.pop_back();
    tile->setVisible(true);
    return tile;
}

void BoardTiles::setRows(std::vector<RowExtent> rows) {
    // The keys in tiles_ still count rows of the former layout, so its signatures are needed to
    // look up what each tile shows.
    const std::vector<RowExtent> old = std::exchange(rows_, std::move(rows));
    // Rows with equal content share a signature, hence a list for each. Empty extents are left
    // out, as they need no tile.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> bySignature[2];
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        if (!rows_[r].cells.isEmpty())
            bySignature[0][rows_[r].cellsSignature].push_back(r);
        if (!rows_[r].chips.isEmpty())
            bySignature[1][rows_[r].chipsSignature].push_back(r);
    }
    // A tile follows its row's content to wherever that content now stands.
    std::map<Key, BoardLayer*> kept;
    for (const auto& [key, tile] : tiles_) {
        const auto [kind, row, strip] = key;
        const std::uint64_t signature = kind == 0 ? old[row].cellsSignature : old[row].chipsSignature;
        const auto found = bySignature[kind].find(signature);
        // Among rows with the same content whose strip is not yet taken, the nearest wins: a tile
        // of row 5 whose content now stands in rows 3 and 6 goes to 6. On a tie the earlier row
        // stays. With no row left the tile is released.
        std::size_t best = SIZE_MAX;
        if (found != bySignature[kind].end())
            for (std::size_t candidate : found->second)
                if (!kept.count({kind, candidate, strip}) &&
                    (best == SIZE_MAX ||
                     std::llabs(static_cast<long long>(candidate) - static_cast<long long>(row)) <
                         std::llabs(static_cast<long long>(best) - static_cast<long long>(row))))
                    best = candidate;
        if (best == SIZE_MAX) {
            release(tile);
            continue;
        }
        const Key moved{kind, best, strip};
        const QRectF rect = tileRect(moved);
        if (rect.isEmpty()) {
            release(tile);
            continue;
        }
        tile->setRow(best);
        tile->setPosition(rect.topLeft());
        // A moved tile of the same size needs no new paint. The size can change through rounding
        // alone: a height of 60 covers 60 pixels from 10 but 61 from 10.5.
        if (tile->size() != rect.size()) {
            tile->setSize(rect.size());
            tile->repaintAll();
        }
        kept.emplace(moved, tile);
    }
    tiles_ = std::move(kept);
    // Uses the last area shown to fill strips that no kept tile covers and to release tiles that
    // moved out of it.
    show(visible_);
}

void BoardTiles::show(const QRectF& visible) {
    visible_ = visible;
    std::set<Key> wanted;
    if (!visible.isEmpty()) {
        // The binary search needs rows_ in ascending order of top. With the area's top at 1000 it
        // starts at the first row whose top is 400 or more, since content may reach well beyond
        // its own row.
        const auto first = std::lower_bound(rows_.begin(), rows_.end(), visible.top() - kRowReach,
                                            [](const RowExtent& r, double y) { return r.top < y; });
        for (auto it = first; it != rows_.end() && it->top <= visible.bottom() + kRowReach; ++it) {
            const std::size_t row = static_cast<std::size_t>(it - rows_.begin());
            for (int kind = 0; kind < 2; ++kind) {
                const QRectF& extent = kind == 0 ? it->cells : it->chips;
                const QRectF seen = extent & visible;
                if (seen.isEmpty())
                    continue;
                // Content seen from 500 to 1030 needs strips 0 to 2, while one ending exactly at
                // 1024 stops at strip 1. Rounding down also gives the right strip left of zero.
                const int from = static_cast<int>(std::floor(seen.left() / kStripWidth));
                const int to = static_cast<int>(std::ceil(seen.right() / kStripWidth));
                for (int strip = from; strip < to; ++strip)
                    wanted.insert({kind, row, strip});
            }
        }
    }
    // Releasing first lets the tiles that scrolled out serve the strips that scroll in below.
    for (auto it = tiles_.begin(); it != tiles_.end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        release(it->second);
        it = tiles_.erase(it);
    }
    for (const Key& key : wanted) {
        if (tiles_.count(key))
            continue;
        const QRectF rect = tileRect(key);
        if (rect.isEmpty())
            continue;
        BoardLayer* tile = acquire(std::get<0>(key) == 0 ? TileKind::Cells : TileKind::Chips);
        tile->setRow(std::get<1>(key));
        tile->setPosition(rect.topLeft());
        tile->setSize(rect.size());
        tile->repaintAll();
        tiles_.emplace(key, tile);
    }
}

// Keys sort by kind, row and strip, so INT_MIN finds the row's first tile, and the first key of
// another kind or row ends the run. A row without tiles is left alone.
void BoardTiles::repaintArea(std::size_t row, TileKind kind, const QRectF& boardRect) {
    const int k = kindIndex(kind);
    for (auto it = tiles_.lower_bound({k, row, INT_MIN}); it != tiles_.end(); ++it) {
        if (std::get<0>(it->first) != k || std::get<1>(it->first) != row)
            break;
        it->second->repaintArea(boardRect);
    }
}

void BoardTiles::repaintRow(std::size_t row) {
    for (int k = 0; k < 2; ++k)
        for (auto it = tiles_.lower_bound({k, row, INT_MIN}); it != tiles_.end(); ++it) {
            if (std::get<0>(it->first) != k || std::get<1>(it->first) != row)
                break;
            it->second->repaintAll();
        }
}

} // namespace cantiva
