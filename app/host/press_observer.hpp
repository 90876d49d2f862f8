// Sees every mouse press in its window before the items do, so a view can react to presses
// "anywhere in the page" (closing the song menu) whatever item ends up taking them.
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

    // True when a visible item with that objectName contains the scene point.
    Q_INVOKABLE bool hitsNamed(QPointF scenePos, const QString& objectName) const;
    // True when the lyrics board exists and the point is on one of its character cells or spaces.
    Q_INVOKABLE bool hitsBoardCellOrSpace(QPointF scenePos) const;

signals:
    void pressed(QPointF scenePos);

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QQuickWindow> watched_;
};

} // namespace cantiva
