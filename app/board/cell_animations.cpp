// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/board/cell_animations.hpp"

#include <QEasingCurve>
#include <QPointF>
#include <QVariantAnimation>
#include <cmath>
#include <vector>

namespace cantiva {

namespace {

constexpr int kTransitionMs = 140;

// The spline starts at (0, 0); the three points are its two control points and its end. One curve
// is built and shared by all transitions.
const QEasingCurve& ease() {
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
        return c;
    }();
    return curve;
}

} // namespace

CellAnimations::CellAnimations(QObject* parent) : QObject(parent) {}

CellAnimations::~CellAnimations() {
    clear();
}

// A reversed transition starts from its current value, so the look does not jump. A call with the
// target already being approached changes nothing, which keeps repeated calls from restarting it.
void CellAnimations::setTarget(std::size_t cell, Look look, double target, double resting) {
    const Key key{cell, look};
    double from = resting;
    if (const auto it = running_.find(key); it != running_.end()) {
        QVariantAnimation* old = it->second;
        if (old->endValue().toDouble() == target)
            return;
        from = old->currentValue().toDouble();
        running_.erase(it);
        // Disconnecting first keeps a late signal of the old animation from erasing the entry that
        // the new one takes under the same key.
        old->disconnect(this);
        old->stop();
        old->deleteLater();
    }
    // With no distance to cover, one signal still lets the cell be repainted in its resting look.
    if (from == target) {
        emit cellChanged(cell);
        return;
    }
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(from);
    animation->setEndValue(target);
    // A transition turned back part-way takes the part of the time it has to cover.
    animation->setDuration(
        std::max(1, static_cast<int>(std::lround(kTransitionMs * std::abs(target - from)))));
    animation->setEasingCurve(ease());
    connect(animation, &QVariantAnimation::valueChanged, this, [this, cell] { emit cellChanged(cell); });
    connect(animation, &QVariantAnimation::finished, this, [this, key, animation] {
        // The entry goes before the signal, so value() already answers with the caller's resting
        // value. Deletion is deferred because the animation is still emitting its own signal here.
        running_.erase(key);
        animation->deleteLater();
        emit cellChanged(key.cell);
    });
    // Entered before start(), so a change signalled during the start already finds the running
    // transition.
    running_.emplace(key, animation);
    animation->start();
}

double CellAnimations::value(std::size_t cell, Look look, double resting) const {
    const auto it = running_.find(Key{cell, look});
    return it == running_.end() ? resting : it->second->currentValue().toDouble();
}

// A cell appears twice when both of its looks are moving.
std::vector<std::size_t> CellAnimations::moving() const {
    std::vector<std::size_t> cells;
    cells.reserve(running_.size());
    for (const auto& [key, animation] : running_)
        cells.push_back(key.cell);
    return cells;
}

void CellAnimations::clear() {
    for (auto& [key, animation] : running_) {
        animation->disconnect(this);
        animation->stop();
        animation->deleteLater();
    }
    running_.clear();
}

} // namespace cantiva
