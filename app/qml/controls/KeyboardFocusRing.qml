// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// KeyboardFocusRing { anchors.fill: control; shown; boxRadius }: the 2px outline a control shows
// while it holds the focus it was given by the keyboard.
Rectangle {
    property bool shown: false
    property real boxRadius: 11
    anchors.margins: -2
    radius: boxRadius + 2
    color: "transparent"
    border.width: 2
    border.color: Theme.focusBorder
    visible: shown
}
