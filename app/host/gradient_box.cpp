/*
 * Paints a rounded box in layers: a plain colour, then a linear gradient, then radial gradients,
 * then a border, each over the ones before. Setters store a value and go through changed(), which
 * notifies bindings and schedules a repaint; paint() then reads the stored values afresh. Gradient
 * stops stay in their QML list form until painting, when toStops converts them.
 */
#include "app/host/gradient_box.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace cantiva {

namespace {

// Turns a list of [position, colour] pairs into gradient stops. Entries that are not pairs are
// dropped, and positions are clamped to the 0 to 1 range that QGradient accepts.
QGradientStops toStops(const QVariantList& list) {
    QGradientStops stops;
    for (const QVariant& entry : list) {
        const QVariantList pair = entry.toList();
        if (pair.size() == 2)
            stops.append({std::clamp(pair[0].toDouble(), 0.0, 1.0), pair[1].value<QColor>()});
    }
    // Stable, so stops at the same position keep the order in which the list gives them.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return stops;
}

} // namespace

GradientBox::GradientBox(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

// A painted item is not redrawn just because a property changed, so a setter that skips this
// leaves the old picture on screen.
void GradientBox::changed() {
    emit appearanceChanged();
    update();
}

void GradientBox::setColor(const QColor& c) {
    if (c != color_) {
        color_ = c;
        changed();
    }
}
void GradientBox::setRadius(qreal r) {
    if (r != radius_) {
        radius_ = r;
        changed();
    }
}
void GradientBox::setBorderColor(const QColor& c) {
    if (c != borderColor_) {
        borderColor_ = c;
        changed();
    }
}
void GradientBox::setBorderWidth(qreal w) {
    if (w != borderWidth_) {
        borderWidth_ = w;
        changed();
    }
}
void GradientBox::setAngle(qreal a) {
    if (a != angle_) {
        angle_ = a;
        changed();
    }
}
// Unlike the scalar setters, the list setters do not compare, so assigning an equal list still
// notifies and repaints.
void GradientBox::setStops(const QVariantList& s) {
    stops_ = s;
    changed();
}
void GradientBox::setRadials(const QVariantList& r) {
    radials_ = r;
    changed();
}

void GradientBox::paint(QPainter* painter) {
    const QRectF box(0, 0, width(), height());
    if (box.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // Limits the radius to half the shorter side: a radius of 40 in a 100 by 30 box becomes 15.
    const qreal r = std::min({radius_, box.width() / 2, box.height() / 2});
    QPainterPath shape;
    shape.addRoundedRect(box, r, r);

    if (color_.alpha() > 0)
        painter->fillPath(shape, color_);

    if (!stops_.isEmpty()) {
        // The CSS gradient line: through the centre, long enough that the corners get the end colours.
        const qreal a = qDegreesToRadians(angle_);
        // Angles run clockwise from straight up, with y growing downwards: 0 gives (0, -1),
        // towards the top, and 90 gives (1, 0), towards the right.
        const QPointF dir(std::sin(a), -std::cos(a));
        // For a 200 by 100 box this is 200 at 90 degrees and about 212 at 45 degrees.
        const qreal length = std::abs(box.width() * std::sin(a)) + std::abs(box.height() * std::cos(a));
        const QPointF c = box.center();
        QLinearGradient g(c - dir * length / 2, c + dir * length / 2);
        g.setStops(toStops(stops_));
        painter->fillPath(shape, g);
    }

    // Painted from last to first, so the first layer in the list ends up on top, as with CSS
    // backgrounds.
    for (auto it = radials_.crbegin(); it != radials_.crend(); ++it) {
        const QVariantMap layer = it->toMap();
        // Centres are given as fractions of the box, so they move with its size.
        const QPointF centre(layer.value("x").toDouble() * box.width(),
                             layer.value("y").toDouble() * box.height());
        // The radius reaches the farthest corner: a centre at (0.5, 0) in a 200 by 100 box gives
        // hypot(100, 100), about 141.
        qreal reach = 0;
        for (const QPointF corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
            reach = std::max(reach, std::hypot(corner.x() - centre.x(), corner.y() - centre.y()));
        QRadialGradient g(centre, reach);
        g.setStops(toStops(layer.value("stops").toList()));
        painter->fillPath(shape, g);
    }

    if (borderWidth_ > 0 && borderColor_.alpha() > 0) {
        // The pen is centred on its path, so the path is moved in by half the width to keep the
        // stroke inside the item; the radius shrinks equally to keep the outer edge on the filled
        // shape's curve.
        const qreal half = borderWidth_ / 2;
        painter->setPen(QPen(borderColor_, borderWidth_));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(box.adjusted(half, half, -half, -half), std::max<qreal>(0, r - half),
                                 std::max<qreal>(0, r - half));
    }
}

} // namespace cantiva
