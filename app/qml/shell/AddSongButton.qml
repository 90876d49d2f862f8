// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Templates as T
import Cantiva

// The sidebar's "+ 添加歌曲" button: full width, 135° indigo-to-blue gradient, raised when hovered.
T.Button {
    id: control
    objectName: "add-song-button"
    text: "+ 添加歌曲"
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    // Return and Enter press it when focused, as Space does.
    Keys.onReturnPressed: event => { control.clicked(); event.accepted = true; }
    Keys.onEnterPressed: event => { control.clicked(); event.accepted = true; }
    leftPadding: 14
    rightPadding: 14
    topPadding: 12
    bottomPadding: 12
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    font.pixelSize: 15
    font.weight: Font.Bold

    transform: Translate {
        y: control.hovered ? -1 : 0
        Behavior on y { NumberAnimation { duration: Theme.buttonTransition } }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    contentItem: Text {
        text: control.text
        font: control.font
        color: Theme.white
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Item {
        BoxShadow {
            anchors.fill: parent
            offsetY: control.hovered ? 14 : 10
            blur: control.hovered ? 30 : 24
            boxRadius: 14
            color: control.hovered ? Theme.addSongShadowHover : Theme.addSongShadow
        }
        GradientBox {
            anchors.fill: parent
            radius: 14
            angle: 135
            stops: [[0, Theme.addSongFrom], [1, Theme.addSongTo]]
        }
        // Beside its own indigo gradient on the dark sidebar the indigo ring would vanish: white.
        KeyboardFocusRing {
            objectName: "add-song-focus-ring"
            anchors.fill: parent
            boxRadius: 14
            shown: control.visualFocus
            border.color: Theme.white
        }
    }
}
