// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// FocusRing { anchors.fill: field; shown; radius }: the 4px ring around a focused field.
Rectangle {
    property bool shown: false
    property real boxRadius: 12
    anchors.margins: -4
    radius: boxRadius + 4
    color: "transparent"
    border.width: 4
    border.color: Theme.focusRing
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: Theme.fieldTransition } }
}
