// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/poster/poster_view.hpp"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/state/app_state.hpp"
#include "render/poster_fonts.hpp"

namespace cantiva {

namespace {
// Bands this far beyond the shown part are painted ahead, so that scrolling shows no gap.
constexpr qreal kPaintAhead = 256;
// Bands that scroll out of reach are kept for reuse up to this number; further ones are deleted.
constexpr std::size_t kSpareTiles = 4;
} // namespace

// A song change while the view is hidden only marks the layout stale; the work is done when the
// view is shown.
PosterView::PosterView(QQuickItem* parent) : QQuickItem(parent), fonts_(PosterFonts::resolve()) {
    if (AppState* state = AppState::instance())
        connect(state, &AppState::activeSongChanged, this, [this] {
            stale_ = true;
            if (isVisible())
                recompose();
        });
}

PosterView::~PosterView() = default; // tiles are children of the view

void PosterView::componentComplete() {
    QQuickItem::componentComplete();
    // Composes the first layout, unless a visibility or song change has already done so.
    if (isVisible() && stale_)
        recompose();
}

void PosterView::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change != ItemVisibleHasChanged)
        return;
    if (value.boolValue) {
        if (stale_)
            recompose();
        return;
    }
    // Hidden, the poster gives back its pictures and is composed afresh when shown again.
    stale_ = true;
    // stale_ is set before this because the resize can lead to geometryChange and placeTiles,
    // which must then find no bands to show.
    setImplicitSize(0, 0);
    releaseAll();
}

void PosterView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        placeTiles();
}

void PosterView::setViewTop(qreal top) {
    // qFuzzyCompare works relative to its operands and is of no use near zero, so both sides are
    // shifted by 1.
    if (qFuzzyCompare(top + 1, viewTop_ + 1))
        return;
    viewTop_ = top;
    emit viewChanged();
    placeTiles();
}

void PosterView::setViewHeight(qreal height) {
    if (qFuzzyCompare(height + 1, viewHeight_ + 1))
        return;
    viewHeight_ = height;
    emit viewChanged();
    placeTiles();
}

// Clears stale_ before setting the size, since placeTiles shows nothing while it is set and the
// resize may call it.
void PosterView::recompose() {
    AppState* state = AppState::instance();
    if (!state)
        return;
    layout_ = layoutPosterWithFonts(state->active());
    stale_ = false;
    setImplicitSize(layout_.exportWidth(), layout_.exportHeight());
    emit layoutChanged();
    // placeTiles repaints only bands that are new or have moved or changed size, so those staying
    // in place need an explicit update to show the new layout.
    for (const auto& [band, tile] : tiles_)
        tile->update();
    placeTiles();
}

// A hidden view keeps no pictures at all.
void PosterView::releaseAll() {
    for (const auto& [band, tile] : tiles_)
        delete tile;
    tiles_.clear();
    for (PosterTile* tile : spare_)
        delete tile;
    spare_.clear();
}

// Matches the bands to the shown part plus the margin. With height 3000, viewTop 1000 and
// viewHeight 600 the range is 744 to 1856, which needs bands 1 to 3.
void PosterView::placeTiles() {
    const int w = static_cast<int>(width());
    const int h = static_cast<int>(std::ceil(height()));
    // An empty range: if the test below fails, the first loop retires every band and the second
    // does nothing.
    int first = 0, last = -1;
    if (!stale_ && w > 0 && h > 0 && viewHeight_ > 0) {
        const qreal top = std::max<qreal>(0, viewTop_ - kPaintAhead);
        const qreal bottom = std::min<qreal>(h, viewTop_ + viewHeight_ + kPaintAhead);
        if (bottom > top) {
            first = static_cast<int>(top) / kTileHeight;
            // The bottom is exclusive, hence the - 1: a bottom of exactly 1024 ends in band 1, not
            // band 2.
            last = (static_cast<int>(std::ceil(bottom)) - 1) / kTileHeight;
        }
    }
    // Bands are retired before new ones are placed, so that a tile leaving at one end can serve at
    // the other in the same pass.
    for (auto it = tiles_.begin(); it != tiles_.end();) {
        if (it->first >= first && it->first <= last) {
            ++it;
            continue;
        }
        PosterTile* tile = it->second;
        if (spare_.size() < kSpareTiles) {
            tile->setVisible(false);
            spare_.push_back(tile);
        } else {
            delete tile;
        }
        it = tiles_.erase(it);
    }
    for (int band = first; band <= last; ++band) {
        const int y = band * kTileHeight;
        // The last band is cut to the view: at height 3000, band 5 starts at 2560 and is 440 high.
        const QRectF rect(0, y, w, std::min(kTileHeight, h - y));
        auto found = tiles_.find(band);
        const bool fresh = found == tiles_.end();
        PosterTile* tile = nullptr;
        if (!fresh) {
            tile = found->second;
        } else if (!spare_.empty()) {
            tile = spare_.back();
            spare_.pop_back();
            tile->setVisible(true);
            tiles_.emplace(band, tile);
        } else {
            tile = new PosterTile(this);
            tiles_.emplace(band, tile);
        }
        // A reused tile may already have the right place and size yet hold an old picture, so
        // fresh forces a repaint.
        if (tile->position() != rect.topLeft() || tile->size() != rect.size() || fresh) {
            tile->setPosition(rect.topLeft());
            tile->setSize(rect.size());
            tile->update();
        }
    }
}

PosterTile::PosterTile(PosterView* view) : QQuickPaintedItem(view), view_(view) {
    setAntialiasing(true);
    // Whatever the poster leaves unpainted stays transparent, so what lies behind the tile shows
    // through.
    setOpaquePainting(false);
}

void PosterTile::paint(QPainter* painter) {
    // The band shows the poster's rows from its own top down, as one whole paint would.
    painter->translate(0, -y());
    // The rectangle is in poster coordinates, matching the translation above: band 2 asks for the
    // rows from 1024 to 1536.
    paintPoster(*painter, view_->layout(), view_->fonts(), QRectF(0, y(), width(), height()));
}

void PosterCheckerboard::setColor(const QColor& c) {
    if (c == color_)
        return;
    color_ = c;
    emit colorChanged();
    update();
}

void PosterCheckerboard::paint(QPainter* painter) {
    constexpr int kSquare = 14;
    // Clips to the union of a fully rounded box and a plain one that stops bottomRadius above the
    // lower edge, which squares the top corners again. At height 100 and radius 12 the plain box
    // covers rows 0 to 88, leaving the curve to the last 12.
    if (bottomRadius_ > 0) {
        QPainterPath rounded, top;
        rounded.addRoundedRect(QRectF(0, 0, width(), height()), bottomRadius_, bottomRadius_);
        top.addRect(QRectF(0, 0, width(), std::max(0.0, height() - bottomRadius_)));
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setClipPath(rounded.united(top));
    }
    // Rounded up so that a partial square still fills the right and bottom edges.
    const int cols = static_cast<int>(std::ceil(width() / kSquare));
    const int rows = static_cast<int>(std::ceil(height() / kSquare));
    // The first column alternates with the row: even rows tint columns 0, 2, 4 and odd rows 1, 3,
    // 5.
    for (int r = 0; r < rows; ++r)
        for (int c = r % 2; c < cols; c += 2)
            painter->fillRect(c * kSquare, r * kSquare, kSquare, kSquare, color_);
}

} // namespace cantiva
