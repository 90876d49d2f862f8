// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/paint/backdrop_blur.hpp"

#include <QPainter>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/imaging/gaussian_blur.hpp"

namespace cantiva {

namespace {
// The blur is computed at half the window's size: a blur of a few pixels hides the difference,
// and it takes a quarter of the time.
constexpr qreal kScale = 0.5;

// What is painted before `item`: at the window's top level, the items stacked below the one that
// holds `item`; one level down, the same within it (the popups of the overlay below `item`'s own).
QList<QQuickItem*> itemsBelow(QQuickItem* item, QQuickItem* root) {
    std::vector<QQuickItem*> path; // from the top-level item down to `item`
    for (QQuickItem* i = item; i != nullptr && i != root; i = i->parentItem())
        path.insert(path.begin(), i);
    QList<QQuickItem*> below;
    QQuickItem* parent = root;
    for (std::size_t level = 0; level < std::min<std::size_t>(2, path.size()); ++level) {
        QList<QQuickItem*> siblings = parent->childItems();
        // Painted in the scene's order: by z, then in tree order.
        std::stable_sort(siblings.begin(), siblings.end(),
                         [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
        for (QQuickItem* sibling : siblings)
            if (sibling->z() < path[level]->z())
                below << sibling;
        parent = path[level];
    }
    return below;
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

// What lies below the item's layer is grabbed layer by layer (each top-level item under it renders
// on its own), so nothing in the window is touched. The grabs arrive with a later frame.
void BackdropBlur::takeSnapshot() {
    QQuickWindow* win = window();
    if (win == nullptr || !isVisible() || win->width() <= 0 || win->height() <= 0)
        return;
    if (!pendingGrabs_.empty()) {
        again_ = true; // the grabs in flight show the page as it was; look once more after them
        return;
    }
    grabbedSize_ = win->size();
    grabbedBackground_ = win->color();
    for (QQuickItem* item : itemsBelow(this, win->contentItem())) {
        if (!item->isVisible() || item->opacity() <= 0 || item->width() <= 0 || item->height() <= 0)
            continue;
        const QSharedPointer<QQuickItemGrabResult> grab = item->grabToImage();
        if (!grab)
            continue;
        const std::size_t slot = pendingGrabs_.size();
        pendingGrabs_.push_back({grab, item->mapToScene(QPointF(0, 0)), item->opacity(), QImage()});
        connect(grab.data(), &QQuickItemGrabResult::ready, this, [this, slot] { grabArrived(slot); });
    }
    if (pendingGrabs_.empty())
        composeSnapshot();
}

void BackdropBlur::grabArrived(std::size_t slot) {
    if (slot >= pendingGrabs_.size())
        return;
    pendingGrabs_[slot].image = pendingGrabs_[slot].result->image();
    pendingGrabs_[slot].result.reset();
    for (const LayerGrab& g : pendingGrabs_)
        if (g.result)
            return;
    composeSnapshot();
}

void BackdropBlur::composeSnapshot() {
    QImage shot(grabbedSize_, QImage::Format_ARGB32_Premultiplied);
    shot.fill(grabbedBackground_);
    {
        QPainter p(&shot);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const LayerGrab& g : pendingGrabs_) {
            if (g.image.isNull())
                continue;
            p.setOpacity(g.opacity);
            // The grab is in device pixels; it covers the item's box in the scene.
            const QSizeF box = g.image.deviceIndependentSize();
            p.drawImage(QRectF(g.scenePos, box), g.image);
        }
    }
    pendingGrabs_.clear();
    if (again_) {
        again_ = false;
        scheduleSnapshot();
    }
    QQuickWindow* win = window();
    if (win == nullptr || !isVisible())
        return;

    const QSize size(qMax(1, qRound(shot.width() * kScale)), qMax(1, qRound(shot.height() * kScale)));
    QImage small = shot.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    small.setDevicePixelRatio(1);
    gaussianBlur(reinterpret_cast<std::uint32_t*>(small.bits()), small.width(), small.height(),
                 static_cast<int>(small.bytesPerLine() / 4), radius_ * kScale);
    blurred_ = std::move(small);
    snapshotSize_ = QSizeF(grabbedSize_);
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
