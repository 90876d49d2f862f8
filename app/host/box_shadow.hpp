// A soft outer shadow of a rounded box, as CSS draws `box-shadow: 0 <offsetY> <blur> <color>`.
// The item covers the box plus `blur` on every side; the box sits `blur` in from each edge.
#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace cantiva {

class ShadowPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY appearanceChanged)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY appearanceChanged)
    Q_PROPERTY(qreal boxRadius READ boxRadius WRITE setBoxRadius NOTIFY appearanceChanged)

public:
    explicit ShadowPainter(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QColor color() const { return color_; }
    void setColor(const QColor& c);
    qreal blur() const { return blur_; }
    void setBlur(qreal b);
    qreal boxRadius() const { return boxRadius_; }
    void setBoxRadius(qreal r);

signals:
    void appearanceChanged();

private:
    QColor color_ = Qt::transparent;
    qreal blur_ = 0;
    qreal boxRadius_ = 0;
};

} // namespace cantiva
