// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Templates as T
import Cantiva

// The common body of the button family (radius 11, padding 10/15, 14px weight 600, 0.15s
// transitions); the family members only set its colours. API: text, enabled, clicked().
T.Button {
    id: control

    property color fill: Theme.white
    property color fillHover: fill
    property color edge: fill
    property color edgeHover: edge
    property color textColor: Theme.text
    property color shadowColor: "transparent"
    property bool raiseOnHover: false

    readonly property bool lit: control.hovered && control.enabled

    // Sizes include the 1px border, as a page's border-box does: padding 10/15 inside it.
    leftPadding: 16
    rightPadding: 16
    topPadding: 11
    bottomPadding: 11
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    font.pixelSize: 14
    font.weight: Font.DemiBold

    transform: Translate {
        y: control.raiseOnHover && control.lit ? -1 : 0
        Behavior on y { NumberAnimation { duration: Theme.buttonTransition } }
    }

    HoverHandler { cursorShape: Qt.PointingHandCursor }
    // Return and Enter press a focused button, as Space does.
    Keys.onReturnPressed: event => { if (control.enabled) control.clicked(); event.accepted = true; }
    Keys.onEnterPressed: event => { if (control.enabled) control.clicked(); event.accepted = true; }

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Item {
        BoxShadow {
            anchors.fill: parent
            visible: control.shadowColor.a > 0
            offsetY: 10
            blur: 22
            boxRadius: 11
            color: control.shadowColor
        }
        Rectangle {
            anchors.fill: parent
            radius: 11
            color: control.lit ? control.fillHover : control.fill
            border.width: 1
            border.color: control.lit ? control.edgeHover : control.edge
            Behavior on color { ColorAnimation { duration: Theme.buttonTransition } }
            Behavior on border.color { ColorAnimation { duration: Theme.buttonTransition } }
        }
        KeyboardFocusRing {
            anchors.fill: parent
            boxRadius: 11
            shown: control.visualFocus
        }
    }
}
