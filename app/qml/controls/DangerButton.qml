// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// DangerButton { text; enabled; onClicked }: red text on white.
ButtonBase {
    fill: Theme.white
    fillHover: Theme.dangerHover
    edge: Theme.dangerBorder
    textColor: Theme.dangerText
}
