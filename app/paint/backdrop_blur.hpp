// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a translucent overlay shows through itself, blurred: a snapshot of the window as it is
// drawn below the overlay's own layer, softened by a Gaussian of `radius` (a CSS blur length).
// The snapshot is taken when the item is shown, when the window is resized and when the owner
// says the page below changed (refresh()).
#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QSharedPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <vector>

class QQuickItemGrabResult;

namespace cantiva {

class BackdropBlur : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit BackdropBlur(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

    qreal radius() const { return radius_; }
    void setRadius(qreal radius);
    // The page below changed: blur it afresh now, and once more when its transitions have run.
    Q_INVOKABLE void refresh();

signals:
    void radiusChanged();
    void snapshotTaken();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    friend struct BackdropBlurProbe; // the tests count snapshots

    void scheduleSnapshot();
    void takeSnapshot();
    void grabArrived(std::size_t slot);
    void composeSnapshot();
    void watchWindow(QQuickWindow* window);

    // One top-level item below this item's layer, grabbed on its own.
    struct LayerGrab {
        QSharedPointer<QQuickItemGrabResult> result; // null once it has arrived
        QPointF scenePos;
        qreal opacity = 1;
        QImage image;
    };
    std::vector<LayerGrab> pendingGrabs_;
    QSize grabbedSize_;
    QColor grabbedBackground_;
    bool again_ = false;

    qreal radius_ = 0;
    QImage blurred_;
    QSizeF snapshotSize_;
    bool scheduled_ = false;
    int snapshotCount_ = 0;
    QMetaObject::Connection widthWatch_;
    QMetaObject::Connection heightWatch_;
    QTimer* settled_ = nullptr; // the second snapshot of a refresh
};

} // namespace cantiva
