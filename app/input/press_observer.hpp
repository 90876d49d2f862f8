// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Sees every mouse press in its window before the items do, so that the window can take the focus
// from a text field pressed outside of, whatever item ends up taking the press.
#pragma once

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace cantiva {

class PressObserver : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PressObserver(QQuickItem* parent = nullptr);

    // True when the item is visible and its box (children that stick out included, shadows not) holds
    // the point.
    Q_INVOKABLE bool hits(QQuickItem* item, QPointF scenePos) const;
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
