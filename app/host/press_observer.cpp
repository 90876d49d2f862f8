/*
 * Reports mouse presses from an event filter on the window and tells whether a position falls on
 * an item known by its object name. The filter moves along when the observer changes windows. Each
 * query walks the visible item tree from the window's content item, and the board query then asks
 * the item it found.
 */
#include "app/host/press_observer.hpp"

#include <QMouseEvent>
#include <QQuickWindow>

namespace cantiva {

namespace {

// Depth first, parents before children; a hidden item rules out its whole subtree. With needHit,
// an item of the right name that misses the point does not end the search.
QQuickItem* findVisible(QQuickItem* item, const QString& name, QPointF scenePos, bool needHit) {
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == name && (!needHit || item->contains(item->mapFromScene(scenePos))))
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findVisible(child, name, scenePos, needHit))
            return found;
    return nullptr;
}

} // namespace

PressObserver::PressObserver(QQuickItem* parent) : QQuickItem(parent) {}

void PressObserver::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemSceneChange) {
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
    return false;
}

bool PressObserver::hitsNamed(QPointF scenePos, const QString& objectName) const {
    return window() && findVisible(window()->contentItem(), objectName, scenePos, true);
}

bool PressObserver::hitsBoardCellOrSpace(QPointF scenePos) const {
    if (!window())
        return false;
    QQuickItem* board = findVisible(window()->contentItem(), QStringLiteral("lyrics-board"), scenePos, false);
    if (!board)
        return false;
    bool hit = false;
    // Called by name, so the board's type need not be known here; if the call fails, hit stays
    // false.
    QMetaObject::invokeMethod(board, "hitsCellOrSpace", Qt::DirectConnection, Q_RETURN_ARG(bool, hit),
                              Q_ARG(QPointF, scenePos));
    return hit;
}

} // namespace cantiva
