// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Templates as T
import Cantiva

// OneLineField { text; placeholderText; gapAbove (8); boxRadius (12); idleBorderColor }: the
// one-line field (16px, border turning indigo with a focus ring when focused). All TextField API applies.
T.TextField {
    id: control

    property real gapAbove: 8
    property real boxRadius: 12
    property color idleBorderColor: Theme.fieldBorder

    topInset: gapAbove
    // Padding 12/13 inside the 1px border.
    topPadding: gapAbove + 13
    bottomPadding: 13
    leftPadding: 14
    rightPadding: 14
    implicitWidth: 200
    // One line of the field's own font, whatever fallback font a character of the text needs.
    implicitHeight: Math.ceil(metrics.height) + topPadding + bottomPadding
    font.pixelSize: 16
    color: Theme.text
    selectByMouse: true
    selectionColor: Theme.focusBorder
    selectedTextColor: Theme.white
    placeholderTextColor: Theme.placeholder
    activeFocusOnTab: true
    verticalAlignment: TextInput.AlignVCenter

    FontMetrics {
        id: metrics
        font: control.font
    }

    TextMenuTap {
        field: control
        menu: contextMenu
    }
    TextContextMenu {
        id: contextMenu
        field: control
    }

    Text {
        x: control.leftPadding
        y: control.topPadding
        width: control.width - control.leftPadding - control.rightPadding
        height: control.height - control.topPadding - control.bottomPadding
        text: control.placeholderText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        visible: control.length === 0 && control.preeditText === ""
    }

    background: Rectangle {
        radius: control.boxRadius
        color: Theme.fieldBackground
        border.width: 1
        border.color: control.activeFocus ? Theme.focusBorder : control.idleBorderColor
        Behavior on border.color { ColorAnimation { duration: Theme.fieldTransition } }
        FocusRing {
            anchors.fill: parent
            boxRadius: control.boxRadius
            shown: control.activeFocus
        }
    }
}
