// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/paint/backdrop_blur.hpp"

#include <QPainter>
#include <QQuickWindow>
#include <QTimer>
#include <utility>
#include <vector>

#include "core/imaging/gaussian_blur.hpp"

namespace cantiva {

namespace {
// The blur is computed at half the window's size: a blur of a few pixels hides the difference,
// and it takes a quarter of the time.
constexpr qreal kScale = 0.5;

// The window's top-level item that holds `item`.
QQuickItem* layerOf(QQuickItem* item, QQuickItem* root) {
    while (item != nullptr && item->parentItem() != root)
        item = item->parentItem();
    return item;
}
} // namespace

BackdropBlur::BackdropBlur(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(false);
}

void BackdropBlur::setRadius(qreal radius) {
    if (qFuzzyCompare(radius_ + 1, radius + 1))
        return;
    radius_ = radius;
    emit radiusChanged();
    scheduleSnapshot();
}

void BackdropBlur::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickPaintedItem::itemChange(change, data);
    if (change == ItemSceneChange)
        watchWindow(data.window);
    if (change == ItemVisibleHasChanged) {
        if (data.boolValue) {
            scheduleSnapshot();
        } else {
            // A later showing must not flash what lay behind it last time.
            blurred_ = QImage();
        }
    }
}

void BackdropBlur::watchWindow(QQuickWindow* win) {
    disconnect(widthWatch_);
    disconnect(heightWatch_);
    if (win == nullptr)
        return;
    widthWatch_ = connect(win, &QWindow::widthChanged, this, &BackdropBlur::scheduleSnapshot);
    heightWatch_ = connect(win, &QWindow::heightChanged, this, &BackdropBlur::scheduleSnapshot);
    scheduleSnapshot();
}

void BackdropBlur::refresh() {
    scheduleSnapshot();
    if (!settled_) {
        // Cells and buttons fade over up to 0.2 s: the page is drawn once more when they have.
        settled_ = new QTimer(this);
        settled_->setSingleShot(true);
        settled_->setInterval(300);
        connect(settled_, &QTimer::timeout, this, &BackdropBlur::scheduleSnapshot);
    }
    settled_->start();
}

// Snapshots are taken from the event loop, never inside a binding or a scene change.
void BackdropBlur::scheduleSnapshot() {
    if (scheduled_ || !isVisible() || window() == nullptr)
        return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        scheduled_ = false;
        takeSnapshot();
    });
}

void BackdropBlur::takeSnapshot() {
    QQuickWindow* win = window();
    if (win == nullptr || !isVisible() || win->width() <= 0 || win->height() <= 0)
        return;
    // Everything drawn at or above this item's own layer is hidden for the grab, so the snapshot
    // holds exactly what lies below it.
    QQuickItem* root = win->contentItem();
    QQuickItem* layer = layerOf(this, root);
    std::vector<std::pair<QQuickItem*, qreal>> hidden;
    if (layer != nullptr) {
        for (QQuickItem* sibling : root->childItems()) {
            if (sibling->z() >= layer->z() && sibling->isVisible() && sibling->opacity() > 0) {
                hidden.emplace_back(sibling, sibling->opacity());
                sibling->setOpacity(0);
            }
        }
    }
    QImage shot = win->grabWindow();
    for (const auto& [item, opacity] : hidden)
        item->setOpacity(opacity);
    if (shot.isNull())
        return;

    const QSize size(qMax(1, qRound(win->width() * kScale)), qMax(1, qRound(win->height() * kScale)));
    QImage small = shot.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    small.setDevicePixelRatio(1);
    gaussianBlur(reinterpret_cast<std::uint32_t*>(small.bits()), small.width(), small.height(),
                 static_cast<int>(small.bytesPerLine() / 4), radius_ * kScale);
    blurred_ = std::move(small);
    snapshotSize_ = QSizeF(win->width(), win->height());
    ++snapshotCount_;
    emit snapshotTaken();
    update();
}

void BackdropBlur::paint(QPainter* painter) {
    if (blurred_.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF target = mapRectFromScene(QRectF(QPointF(0, 0), snapshotSize_));
    painter->drawImage(target, blurred_);
}

} // namespace cantiva
