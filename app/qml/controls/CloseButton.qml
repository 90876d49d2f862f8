// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Templates as T
import Cantiva

// CloseButton { onClicked }: the round "×" button of a dialog header (36 × 36).
T.Button {
    id: control
    objectName: "close-button"
    text: "×"
    implicitWidth: 36
    implicitHeight: 36
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    font.pixelSize: 24
    Accessible.name: "×"

    HoverHandler { cursorShape: Qt.PointingHandCursor }
    Keys.onReturnPressed: event => { if (control.enabled) control.clicked(); event.accepted = true; }
    Keys.onEnterPressed: event => { if (control.enabled) control.clicked(); event.accepted = true; }

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.hovered ? Theme.closeHoverText : Theme.closeText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        lineHeight: 1
    }
    background: Rectangle {
        radius: 999
        color: control.hovered ? Theme.closeHoverBackground : Theme.closeBackground
        border.width: 1
        border.color: Theme.closeBorder
        KeyboardFocusRing {
            anchors.fill: parent
            boxRadius: 18
            shown: control.visualFocus
        }
    }
}
