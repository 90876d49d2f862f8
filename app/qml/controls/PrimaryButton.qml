// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// PrimaryButton { text; enabled; onClicked }: white on indigo, raised by 1px when hovered.
ButtonBase {
    fill: Theme.primary
    fillHover: Theme.primaryHover
    edge: Theme.primary
    edgeHover: Theme.primaryHover
    textColor: Theme.white
    shadowColor: Theme.primaryShadow
    raiseOnHover: true
}
