// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// The picture of a song while it is dragged: it follows the pointer from where the item was
// grabbed, and its hot spot (the grab point) is what decides the item dropped on.
Item {
    id: ghost
    objectName: "song-drag-ghost"

    // The song dragged and the grab point; the drag places the picture on a press.
    readonly property string songId: SongDrag.songId
    readonly property string name: SongDrag.name
    readonly property point grabPoint: SongDrag.grabPoint

    visible: Drag.active
    z: 100
    Drag.active: SongDrag.active
    Drag.hotSpot: grabPoint
    Drag.supportedActions: Qt.MoveAction
    Drag.proposedAction: Qt.MoveAction
    Drag.mimeData: ({ "text/plain": ghost.songId })

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Theme.songActive
        border.width: 1
        border.color: Theme.songActiveBorder
    }
    Text {
        x: 14
        width: parent.width - 28
        anchors.verticalCenter: parent.verticalCenter
        text: "☰  " + ghost.name
        elide: Text.ElideRight
        font.pixelSize: Theme.pushButtonTextSize
        color: Theme.songTextActive
    }
}
