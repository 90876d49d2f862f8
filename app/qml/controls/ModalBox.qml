// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// ModalBox { boxWidth: 620; <children> }: the white dialog, centred in its ModalMask, width
// boxWidth or the whole available width when less; children stack in a column, `padding` in
// from the edges, and the box is as tall as they are unless its height is set.
Item {
    id: box
    objectName: "modal"
    property real boxWidth: 620
    property real padding: 24
    property color background: Theme.white
    property real borderWidth: 1
    property color shadowColor: Theme.modalShadow
    property real shadowOffsetY: 30
    default property alias content: body.data
    readonly property alias contentWidth: body.width

    width: parent ? Math.min(boxWidth, parent.width) : boxWidth
    // The content sits inside the border, `padding` in from it.
    readonly property real inset: padding + borderWidth
    height: body.implicitHeight + 2 * inset
    anchors.centerIn: parent

    BoxShadow {
        anchors.fill: parent
        offsetY: box.shadowOffsetY
        blur: 90
        boxRadius: 22
        color: box.shadowColor
    }
    Rectangle {
        anchors.fill: parent
        radius: 22
        color: box.background
        border.width: box.borderWidth
        border.color: Theme.modalBorder
    }
    Column {
        id: body
        x: box.inset
        y: box.inset
        width: box.width - 2 * box.inset
    }
}
