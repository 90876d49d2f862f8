// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/paint/gradient_box.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace cantiva {

namespace {

// Entries that aren't a two-element list are dropped, and positions are clamped, so 1.2 counts as
// 1.
QGradientStops toStops(const QVariantList& list) {
    QGradientStops stops;
    for (const QVariant& entry : list) {
        const QVariantList pair = entry.toList();
        if (pair.size() == 2)
            stops.append({std::clamp(pair[0].toDouble(), 0.0, 1.0), pair[1].value<QColor>()});
    }
    // The gradient classes expect stops in ascending order; the stable sort leaves entries that
    // share a position in list order.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return stops;
}

// Tallest texture of the middle part; the gradient is smooth, so stretching it shows nothing.
constexpr int kMiddleTextureHeight = 512;

} // namespace

// One horizontal band of the box, painting the box's picture through its own window.
class GradientBoxPart : public QQuickPaintedItem {
public:
    explicit GradientBoxPart(GradientBox* box) : QQuickPaintedItem(box), box_(box) {
        setAntialiasing(true);
        setAcceptedMouseButtons(Qt::NoButton);
    }
    void paint(QPainter* painter) override {
        // Shifts the whole picture so this part's strip of it lands on the texture: for a part at
        // y = 1986, row 1986 of the box falls on its row 0, and the rest is clipped away.
        painter->translate(-x(), -y());
        box_->paintBox(painter);
    }

private:
    GradientBox* box_;
};

GradientBox::GradientBox(QQuickItem* parent) : QQuickItem(parent) {
    // The parts are children of the box, which deletes them; all three exist from here on, and
    // layoutParts() only shows or hides them.
    for (auto*& part : parts_)
        part = new GradientBoxPart(this);
}

// Radius and border width move the cuts between the parts, so the layout is redone first; a colour
// change moves nothing, so every part is also told to repaint.
void GradientBox::changed() {
    emit appearanceChanged();
    layoutParts();
    for (auto* part : parts_)
        part->update();
}

void GradientBox::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move needs no new picture, as the child parts travel with the box.
    if (newGeometry.size() != oldGeometry.size()) {
        layoutParts();
        for (auto* part : parts_)
            part->update();
    }
}

void GradientBox::layoutParts() {
    const qreal w = width();
    const qreal h = height();
    // Ends tall enough for the corners and the border; a short box is one part.
    const qreal end = std::ceil(std::max(radius_, borderWidth_)) + 2;
    // With radius 12 and border 1, `end` is 14 and the box splits above 540: at a height of 2000
    // the bands are 0–14, 14–1986 and 1986–2000. The middle is thus always taller than its
    // texture.
    const bool split = h > 2 * end + kMiddleTextureHeight;
    const qreal bands[3][2] = {{0, split ? end : h}, {end, h - end}, {h - end, h}};
    for (int i = 0; i < 3; ++i) {
        GradientBoxPart* part = parts_[i];
        const bool shown = i == 0 || split;
        part->setVisible(shown);
        if (!shown)
            continue;
        part->setPosition(QPointF(0, bands[i][0]));
        part->setSize(QSizeF(w, bands[i][1] - bands[i][0]));
        // Only the middle has its texture size set; the width follows the box, so it is set again
        // at each layout.
        if (i == 1)
            part->setTextureSize(QSize(static_cast<int>(std::ceil(w)), kMiddleTextureHeight));
    }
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
void GradientBox::setStops(const QVariantList& s) {
    // Unlike the single values, the lists are not compared: each assignment repaints, even with
    // equal content.
    stops_ = s;
    changed();
}
void GradientBox::setRadials(const QVariantList& r) {
    radials_ = r;
    changed();
}

void GradientBox::paintBox(QPainter* painter) const {
    const QRectF box(0, 0, width(), height());
    if (box.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // Limits the corners to half the shorter side: radius 999 on a 200 × 40 box becomes 20.
    const qreal r = std::min({radius_, box.width() / 2, box.height() / 2});
    QPainterPath shape;
    shape.addRoundedRect(box, r, r);

    if (color_.alpha() > 0)
        painter->fillPath(shape, color_);

    if (!stops_.isEmpty()) {
        // The CSS gradient line: through the centre, long enough that the corners get the end colours.
        const qreal a = qDegreesToRadians(angle_);
        // The y axis points down, hence the minus: 0° gives (0, -1) and 90° gives (1, 0).
        const QPointF dir(std::sin(a), -std::cos(a));
        // A 200 × 100 box at 135° gets about 212, at 90° exactly 200.
        const qreal length = std::abs(box.width() * std::sin(a)) + std::abs(box.height() * std::cos(a));
        const QPointF c = box.center();
        QLinearGradient g(c - dir * length / 2, c + dir * length / 2);
        g.setStops(toStops(stops_));
        painter->fillPath(shape, g);
    }

    for (auto it = radials_.crbegin(); it != radials_.crend(); ++it) {
        const QVariantMap layer = it->toMap();
        const QPointF centre(layer.value(QStringLiteral("x")).toDouble() * box.width(),
                             layer.value(QStringLiteral("y")).toDouble() * box.height());
        // The largest distance to a corner: a centre at the top-left of a 300 × 400 box reaches
        // 500.
        qreal reach = 0;
        for (const QPointF corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
            reach = std::max(reach, std::hypot(corner.x() - centre.x(), corner.y() - centre.y()));
        QRadialGradient g(centre, reach);
        g.setStops(toStops(layer.value(QStringLiteral("stops")).toList()));
        painter->fillPath(shape, g);
    }

    if (borderWidth_ > 0 && borderColor_.alpha() > 0) {
        // A pen straddles its path, so the path is inset by half the width to keep the border
        // inside the box: with width 2 and radius 12 it runs 1 inside with radius 11.
        const qreal half = borderWidth_ / 2;
        painter->setPen(QPen(borderColor_, borderWidth_));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(box.adjusted(half, half, -half, -half), std::max<qreal>(0, r - half),
                                 std::max<qreal>(0, r - half));
    }
}

} // namespace cantiva
