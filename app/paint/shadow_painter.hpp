// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A soft outer shadow of a rounded box, as CSS draws `box-shadow: 0 <offsetY> <blur> <color>`.
// The item covers the box plus `blur` on every side; the box sits `blur` in from each edge.
// Only the corners and one line of each edge are blurred, into a small texture that is drawn as
// nine pieces, so a panel as tall as a long song costs no more than a short one.
#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace cantiva {

class ShadowPainter : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY appearanceChanged)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY appearanceChanged)
    Q_PROPERTY(qreal boxRadius READ boxRadius WRITE setBoxRadius NOTIFY appearanceChanged)

public:
    explicit ShadowPainter(QQuickItem* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& c);
    qreal blur() const { return blur_; }
    void setBlur(qreal b);
    qreal boxRadius() const { return boxRadius_; }
    void setBoxRadius(qreal r);

    // The blurred picture of the item at a size where every row and column past the corners is
    // the same: at most 2 * cornerReach() + 1 pixels each way.
    QImage compressedShadow() const;
    int cornerReach() const;

signals:
    void appearanceChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void changed();

    QColor color_ = Qt::transparent;
    qreal blur_ = 0;
    qreal boxRadius_ = 0;
    bool imageDirty_ = true;
};

} // namespace cantiva
