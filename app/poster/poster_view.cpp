// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/poster/poster_view.hpp"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/state/app_state.hpp"
#include "render/poster_fonts.hpp"

namespace cantiva {

PosterView::PosterView(QQuickItem* parent) : QQuickPaintedItem(parent), fonts_(PosterFonts::resolve()) {
    setAntialiasing(true);
    setOpaquePainting(false);
    if (AppState* state = AppState::instance())
        connect(state, &AppState::activeSongChanged, this, [this] {
            stale_ = true;
            if (isVisible())
                recompose();
        });
}

void PosterView::componentComplete() {
    QQuickPaintedItem::componentComplete();
    if (isVisible() && stale_)
        recompose();
}

void PosterView::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickPaintedItem::itemChange(change, value);
    if (change != ItemVisibleHasChanged)
        return;
    if (value.boolValue) {
        if (stale_)
            recompose();
        return;
    }
    // Hidden, the poster gives back its picture (as tall as the song) and is composed afresh
    // when shown again.
    stale_ = true;
    setImplicitSize(0, 0);
}

void PosterView::recompose() {
    AppState* state = AppState::instance();
    if (!state)
        return;
    layout_ = layoutPosterWithFonts(state->active());
    stale_ = false;
    setImplicitSize(layout_.exportWidth(), layout_.exportHeight());
    emit layoutChanged();
    update();
}

void PosterView::paint(QPainter* painter) {
    paintPoster(*painter, layout_, fonts_, QRectF(0, 0, width(), height()));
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
    if (bottomRadius_ > 0) {
        QPainterPath rounded, top;
        rounded.addRoundedRect(QRectF(0, 0, width(), height()), bottomRadius_, bottomRadius_);
        top.addRect(QRectF(0, 0, width(), std::max(0.0, height() - bottomRadius_)));
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setClipPath(rounded.united(top));
    }
    const int cols = static_cast<int>(std::ceil(width() / kSquare));
    const int rows = static_cast<int>(std::ceil(height() / kSquare));
    for (int r = 0; r < rows; ++r)
        for (int c = r % 2; c < cols; c += 2)
            painter->fillRect(c * kSquare, r * kSquare, kSquare, kSquare, color_);
}

} // namespace cantiva
