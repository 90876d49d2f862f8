// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// DangerSolidButton { text; enabled; onClicked }: white on red.
ButtonBase {
    fill: Theme.dangerSolid
    fillHover: Theme.dangerSolidHover
    edge: Theme.dangerSolid
    edgeHover: Theme.dangerSolidHover
    textColor: Theme.white
}
