// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// The track's time line: what has played, the loop's span, and a handle; a click goes there and a
// drag follows the pointer (the sound follows on release, so a drag is one seek).
Item {
    id: bar
    objectName: "practice-seek-bar"

    property int positionMs: 0
    property int durationMs: 0
    property int loopStartMs: -1
    property int loopEndMs: -1
    signal seekRequested(int ms)

    readonly property real shownMs: drag.pressed ? drag.ms : positionMs
    function xOf(ms: real): real {
        return durationMs > 0 ? Math.max(0, Math.min(1, ms / durationMs)) * width : 0;
    }

    implicitHeight: 24

    Rectangle {
        id: track
        y: (bar.height - height) / 2
        width: bar.width
        height: 6
        radius: 3
        color: PracticeTheme.track
    }
    Rectangle {
        objectName: "practice-loop-span"
        visible: bar.loopStartMs >= 0 && bar.loopEndMs > bar.loopStartMs
        x: bar.xOf(bar.loopStartMs)
        y: track.y - 2
        width: Math.max(2, bar.xOf(bar.loopEndMs) - x)
        height: track.height + 4
        radius: 4
        color: PracticeTheme.loopSpan
    }
    Rectangle {
        y: track.y
        width: bar.xOf(bar.shownMs)
        height: track.height
        radius: 3
        color: PracticeTheme.trackPlayed
    }
    Rectangle {
        objectName: "practice-seek-handle"
        x: bar.xOf(bar.shownMs) - width / 2
        y: (bar.height - height) / 2
        width: 16
        height: 16
        radius: 8
        color: PracticeTheme.handle
        border.width: 2
        border.color: PracticeTheme.handleBorder
    }
    MouseArea {
        id: drag
        property real ms: 0
        anchors.fill: parent
        enabled: bar.enabled && bar.durationMs > 0
        cursorShape: Qt.PointingHandCursor
        preventStealing: true
        function follow(x: real) {
            ms = Math.round(Math.max(0, Math.min(1, x / bar.width)) * bar.durationMs);
        }
        onPressed: mouse => follow(mouse.x)
        onPositionChanged: mouse => follow(mouse.x)
        onReleased: bar.seekRequested(ms)
    }
}
