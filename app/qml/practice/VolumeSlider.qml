// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// A volume, 0 to 1: a click or a drag sets it, the arrow keys step it by a tenth.
Item {
    id: slider

    property real value: 1
    signal moved(real value)

    implicitWidth: 96
    implicitHeight: 24
    activeFocusOnTab: true
    Keys.onLeftPressed: slider.moved(Math.max(0, Math.round((value - 0.1) * 10) / 10))
    Keys.onRightPressed: slider.moved(Math.min(1, Math.round((value + 0.1) * 10) / 10))

    Rectangle {
        id: track
        y: (slider.height - height) / 2
        width: slider.width
        height: 4
        radius: 2
        color: PracticeTheme.track
    }
    Rectangle {
        y: track.y
        width: slider.value * slider.width
        height: track.height
        radius: 2
        color: PracticeTheme.trackPlayed
    }
    Rectangle {
        x: slider.value * slider.width - width / 2
        y: (slider.height - height) / 2
        width: 14
        height: 14
        radius: 7
        color: PracticeTheme.handle
        border.width: 2
        border.color: slider.activeFocus ? PracticeTheme.toggledText : PracticeTheme.handleBorder
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        preventStealing: true
        function follow(x: real) {
            slider.moved(Math.max(0, Math.min(1, x / slider.width)));
        }
        onPressed: mouse => follow(mouse.x)
        onPositionChanged: mouse => follow(mouse.x)
    }
}
