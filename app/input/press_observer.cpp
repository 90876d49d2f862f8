// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/input/press_observer.hpp"

#include <QMouseEvent>
#include <QQuickWindow>

#include "app/input/press_targets.hpp"
#include "app/paint/shadow_painter.hpp"

namespace cantiva {

namespace {

// A shadow draws around its box but is not part of it: a press in the shadow is outside.
bool holds(const QQuickItem* item, QPointF scenePos) {
    // Comes before the box test and the descent, so a shadow's children are left out too.
    if (qobject_cast<const ShadowPainter*>(item))
        return false;
    if (item->contains(item->mapFromScene(scenePos)))
        return true;
    // Reached even when the point is outside this item's own box, because a child may extend
    // beyond its parent.
    for (const QQuickItem* child : item->childItems())
        if (child->isVisible() && holds(child, scenePos))
            return true;
    return false;
}

} // namespace

PressObserver::PressObserver(QQuickItem* parent) : QQuickItem(parent) {}

void PressObserver::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemSceneChange) {
        // watched_ still holds the old window here; without this removal the observer would go on
        // reporting presses from a window it has left.
        if (watched_)
            watched_->removeEventFilter(this);
        watched_ = value.window;
        if (watched_)
            watched_->installEventFilter(this);
    }
    QQuickItem::itemChange(change, value);
}

bool PressObserver::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watched_ && event->type() == QEvent::MouseButtonPress)
        emit pressed(static_cast<QMouseEvent*>(event)->scenePosition());
    // Returning false lets the press go on to the items; true would swallow it.
    return false;
}

bool PressObserver::hits(QQuickItem* item, QPointF scenePos) const {
    // Visibility up the parent chain is settled once here; holds then checks only the children on
    // its way down.
    return item && effectivelyVisible(item) && holds(item, scenePos);
}

bool PressObserver::onBoardCharacter(QPointF scenePos) const {
    return PressTargets::onBoardCharacter(window(), scenePos);
}

} // namespace cantiva
