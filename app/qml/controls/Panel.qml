// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// Panel { title; stops: Theme.lyricsEditStops; <children> }: the panel frame (padding 24, border,
// radius 22, shadow, 135° gradient or the plain panel background); children stack in a column of
// width `contentWidth` below the optional title.
Item {
    id: panel

    property string title: ""
    property var stops: []
    default property alias content: body.data
    readonly property alias contentWidth: body.width

    // The content sits inside the 1px border, padding 24 in from it.
    readonly property real inset: Theme.panelPadding + 1
    implicitHeight: body.y + body.implicitHeight + inset

    BoxShadow {
        anchors.fill: parent
        offsetY: 18
        blur: 45
        boxRadius: Theme.panelRadius
        color: Theme.panelShadow
    }

    GradientBox {
        anchors.fill: parent
        radius: Theme.panelRadius
        color: panel.stops.length > 0 ? "transparent" : Theme.panelBackground
        angle: 135
        stops: panel.stops
        borderColor: Theme.panelBorder
        borderWidth: 1
    }

    PanelTitle {
        id: heading
        objectName: "panel-title"
        visible: panel.title !== ""
        x: panel.inset
        y: panel.inset
        width: panel.width - 2 * panel.inset
        text: panel.title
    }

    Column {
        id: body
        x: panel.inset
        y: heading.visible ? heading.y + heading.height : panel.inset
        width: panel.width - 2 * panel.inset
    }
}
