// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/input/menu_opener.hpp"

#include "app/input/press_targets.hpp"

namespace cantiva {

// The opener takes no presses itself, so widening what it holds changes only what closes its menu.
bool MenuOpener::contains(const QPointF& point) const {
    return QQuickItem::contains(point) || PressTargets::onBoardCharacter(window(), mapToScene(point));
}

} // namespace cantiva
