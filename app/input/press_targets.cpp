// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/input/press_targets.hpp"

#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

namespace cantiva {

// A null item counts as visible, as there is nothing in the chain to hide it.
bool effectivelyVisible(const QQuickItem* item) {
    for (; item; item = item->parentItem())
        if (!item->isVisible())
            return false;
    return true;
}

// The window becomes the QObject parent and deletes the registry with itself.
PressTargets::PressTargets(QQuickWindow* window) : QObject(window) {}

PressTargets* PressTargets::of(QQuickWindow* window) {
    if (!window)
        return nullptr;
    if (auto* found = window->findChild<PressTargets*>(QString(), Qt::FindDirectChildrenOnly))
        return found;
    return new PressTargets(window);
}

// A null window has no registry and gives false.
bool PressTargets::onBoardCharacter(QQuickWindow* window, QPointF scenePos) {
    const PressTargets* targets = of(window);
    return targets && targets->holds(scenePos);
}

bool PressTargets::holds(QPointF scenePos) const {
    return std::any_of(targets_.begin(), targets_.end(), [&](const PressTarget* t) {
        return effectivelyVisible(t->pressItem()) && t->holdsPress(scenePos);
    });
}

// The registry keeps bare pointers, so a target must be taken out before it is destroyed; the
// registration's destructor does this by passing null.
void PressTargetRegistration::moveTo(QQuickWindow* window) {
    // Null before the first sign-up, and also once the old window has taken its registry with it,
    // when there is no list left to clean.
    if (registry_) {
        auto& list = registry_->targets_;
        list.erase(std::remove(list.begin(), list.end(), target_), list.end());
    }
    registry_ = PressTargets::of(window);
    if (registry_)
        registry_->targets_.push_back(target_);
}

} // namespace cantiva
