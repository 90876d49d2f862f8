// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// The picture of a song while it is dragged: it follows the pointer from where the item was
// grabbed, and its hot spot (the grab point) is what decides the item dropped on.
Item {
    id: ghost
    objectName: "song-drag-ghost"

    property string songId: ""
    property string name: ""
    readonly property point grabPoint: Qt.point(Drag.hotSpot.x, Drag.hotSpot.y)

    // Places the picture over `item`, grabbed at `grab` (item coordinates).
    function grab(item: Item, grabX: real, grabY: real, id: string, title: string) {
        const origin = item.mapToItem(ghost.parent, 0, 0);
        x = origin.x;
        y = origin.y;
        width = item.width;
        height = item.height;
        songId = id;
        name = title;
        Drag.hotSpot.x = grabX;
        Drag.hotSpot.y = grabY;
    }

    visible: Drag.active
    z: 100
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
