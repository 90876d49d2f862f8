// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Sees every mouse press in its window before the items do, so a view can react to presses
// "anywhere in the page" (closing the song menu, taking the focus from a field) whatever item
// ends up taking them.
#pragma once

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "app/host/press_targets.hpp"

namespace cantiva {

// An area whose presses keep the song menu open (the more-button with its menu). Presses on the
// lyrics board's characters and spaces keep it open too; the board says which those are.
class PressShield : public QQuickItem, private PressTarget {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PressShield(QQuickItem* parent = nullptr) : QQuickItem(parent), registration_(this) {}

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    Kind pressKind() const override { return Kind::Shield; }
    bool holdsPress(QPointF scenePos) const override;
    const QQuickItem* pressItem() const override { return this; }

    PressTargetRegistration registration_;
};

class PressObserver : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PressObserver(QQuickItem* parent = nullptr);

    // True when the item is visible and its box (children that stick out included, shadows not) holds
    // the point.
    Q_INVOKABLE bool hits(QQuickItem* item, QPointF scenePos) const;
    // True when the point is inside a visible shield or on a character cell or space of the board.
    Q_INVOKABLE bool shielded(QPointF scenePos) const;
    // True when the point is on a character cell or space of the lyrics board.
    Q_INVOKABLE bool onBoardCharacter(QPointF scenePos) const;

signals:
    void pressed(QPointF scenePos);

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QQuickWindow> watched_;
};

} // namespace cantiva
