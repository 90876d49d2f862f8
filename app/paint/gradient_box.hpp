// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A box painted with CSS-like backgrounds: a solid colour, a linear gradient at any angle and
// radial gradients on top, inside a rounded border. Qt Quick's Rectangle only does vertical or
// horizontal gradients, and the frame's panels and page background need 135° and radial ones.
// The box is painted in three parts: the two ends (rounded corners, border) at full resolution
// and the middle into a texture of bounded height, stretched: a page-long box costs no more
// memory than a window-high one.
#pragma once

#include <QColor>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace cantiva {

class GradientBoxPart;

class GradientBox : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY appearanceChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY appearanceChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY appearanceChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY appearanceChanged)
    // Degrees as in CSS: 0 points up, 90 to the right, 135 from the top-left to the bottom-right.
    Q_PROPERTY(qreal angle READ angle WRITE setAngle NOTIFY appearanceChanged)
    // [[position 0..1, color], ...]
    Q_PROPERTY(QVariantList stops READ stops WRITE setStops NOTIFY appearanceChanged)
    // [{x: 0..1, y: 0..1, stops: [[position, color], ...]}, ...]: circles reaching the farthest
    // corner; the first one is drawn on top, as CSS stacks background layers.
    Q_PROPERTY(QVariantList radials READ radials WRITE setRadials NOTIFY appearanceChanged)

public:
    explicit GradientBox(QQuickItem* parent = nullptr);

    // Paints the whole box (in item coordinates) with any painter transform and clip.
    void paintBox(QPainter* painter) const;

    QColor color() const { return color_; }
    void setColor(const QColor& c);
    qreal radius() const { return radius_; }
    void setRadius(qreal r);
    QColor borderColor() const { return borderColor_; }
    void setBorderColor(const QColor& c);
    qreal borderWidth() const { return borderWidth_; }
    void setBorderWidth(qreal w);
    qreal angle() const { return angle_; }
    void setAngle(qreal a);
    QVariantList stops() const { return stops_; }
    void setStops(const QVariantList& s);
    QVariantList radials() const { return radials_; }
    void setRadials(const QVariantList& r);

signals:
    void appearanceChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void changed();
    void layoutParts();

    QColor color_ = Qt::transparent;
    qreal radius_ = 0;
    QColor borderColor_ = Qt::transparent;
    qreal borderWidth_ = 0;
    qreal angle_ = 180;
    QVariantList stops_;
    QVariantList radials_;
    GradientBoxPart* parts_[3] = {};
};

} // namespace cantiva
