import QtQuick
import QtQuick.Controls.Basic
import Cantiva

// One song of the sidebar list: the main button (drag handle, icons, name or the inline name
// field) and the more-button with its menu. It can be dragged onto another song to reorder.
Item {
    id: songItem
    objectName: "song-item-wrap"

    required property string songId
    required property string name
    required property bool isFavorite
    required property bool isPinned
    // What follows the pointer while this song is dragged.
    readonly property Item dragGhost: ghost

    readonly property bool active: songId === AppState.activeSongId
    readonly property bool dragging: songId === SongList.draggingSongId
    readonly property bool renaming: songId === SongList.inlineRenameSongId
    readonly property bool menuOpen: songId === SongList.openMenuSongId
    readonly property bool hovered: mainButton.containsMouse || moreButton.hovered

    implicitHeight: Math.max(Theme.songItemMinHeight, content.implicitHeight + 24 + 2)
    z: dragging ? 60 : menuOpen ? 50 : 0
    opacity: dragging ? 0.52 : 1
    scale: dragging ? 0.98 : 1
    Behavior on opacity { NumberAnimation { duration: 180 } }
    Behavior on scale { NumberAnimation { duration: 180 } }

    Rectangle {
        anchors.fill: parent
        radius: 14
        border.width: 1
        border.color: songItem.active ? Theme.songActiveBorder : "transparent"
        color: songItem.active ? Theme.songActive : songItem.hovered ? Theme.songHover : "transparent"
        Behavior on color { ColorAnimation { duration: 180 } }
        Behavior on border.color { ColorAnimation { duration: 180 } }
    }

    DropArea {
        anchors.fill: parent
        onEntered: drag => drag.accept(Qt.MoveAction)
        onDropped: drop => {
            SongList.dropOn(songItem.songId, drop.hasText ? drop.text : "");
            drop.accept(Qt.MoveAction);
        }
    }

    MouseArea {
        id: mainButton
        objectName: "song-main-button"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        drag.target: songItem.renaming ? null : songItem.dragGhost
        drag.axis: Drag.YAxis

        function finishDrag(dropped: bool) {
            const ghost = songItem.dragGhost;
            if (ghost && ghost.Drag.active) {
                if (dropped)
                    ghost.Drag.drop();
                else
                    ghost.Drag.cancel();
                ghost.Drag.active = false;
            }
            SongList.endDrag();
        }

        onPressed: mouse => {
            const ghost = songItem.dragGhost;
            if (!ghost || songItem.renaming)
                return;
            const origin = songItem.mapToItem(ghost.parent, 0, 0);
            ghost.x = origin.x;
            ghost.y = origin.y;
            ghost.width = songItem.width;
            ghost.height = songItem.height;
            ghost.songId = songItem.songId;
            ghost.name = songItem.name;
            ghost.Drag.hotSpot.x = mouse.x;
            ghost.Drag.hotSpot.y = mouse.y;
        }
        drag.onActiveChanged: {
            if (drag.active && songItem.dragGhost) {
                SongList.startDrag(songItem.songId);
                songItem.dragGhost.Drag.active = true;
            }
        }
        onReleased: finishDrag(true)
        onCanceled: finishDrag(false)
        onClicked: SongList.select(songItem.songId)
        onDoubleClicked: {
            SongList.select(songItem.songId);
            SongList.startInlineRename(songItem.songId);
        }
    }

    Row {
        id: content
        x: 14
        width: songItem.width - 14 - 42
        anchors.verticalCenter: parent.verticalCenter
        spacing: 7

        Text {
            id: handle
            objectName: "song-drag-handle"
            anchors.verticalCenter: parent.verticalCenter
            text: "☰"
            font.pixelSize: 15
            lineHeight: 15
            lineHeightMode: Text.FixedHeight
            color: mainButton.containsMouse ? Theme.dragHandleHover : songItem.active ? Theme.dragHandleActive : Theme.dragHandle
            Accessible.ignored: true
            HoverHandler { cursorShape: Qt.OpenHandCursor }
        }

        Row {
            id: icons
            objectName: "song-icons"
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                objectName: "song-icon-pinned"
                visible: songItem.isPinned
                text: "📌"
                font.pixelSize: 13
                HoverHandler { id: pinHover }
                ToolTip.visible: pinHover.hovered
                ToolTip.delay: 500
                ToolTip.text: "已置顶"
            }
            Text {
                objectName: "song-icon-favorite"
                visible: songItem.isFavorite
                text: "⭐"
                font.pixelSize: 13
                HoverHandler { id: favoriteHover }
                ToolTip.visible: favoriteHover.hovered
                ToolTip.delay: 500
                ToolTip.text: "已收藏"
            }
        }

        Text {
            id: title
            objectName: "song-title"
            visible: !songItem.renaming
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, content.width - handle.width - icons.width - 2 * content.spacing)
            text: songItem.name
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: Theme.pushButtonTextSize
            color: songItem.active ? Theme.songTextActive : Theme.songText
            HoverHandler { id: titleHover }
            ToolTip.visible: titleHover.hovered
            ToolTip.delay: 500
            ToolTip.text: "双击修改歌名"
        }

        Loader {
            id: inlineLoader
            active: songItem.renaming
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, content.width - handle.width - icons.width - 2 * content.spacing)
            sourceComponent: InlineNameInput {}
            onLoaded: {
                item.text = songItem.name;
                item.forceActiveFocus();
            }
        }
    }

    Item {
        id: moreWrapper
        objectName: "song-more-wrapper"
        width: 30
        height: 30
        anchors.right: parent.right
        anchors.rightMargin: 7
        anchors.verticalCenter: parent.verticalCenter

        MouseArea {
            id: moreButton
            objectName: "song-more-button"
            property bool hovered: containsMouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            Accessible.role: Accessible.Button
            Accessible.name: "更多操作"
            onClicked: SongList.toggleMenu(songItem.songId)

            Rectangle {
                anchors.fill: parent
                radius: 10
                color: moreButton.containsMouse ? Theme.moreButtonHover : "transparent"
            }
            Text {
                anchors.centerIn: parent
                text: "⋯"
                font.pixelSize: 20
                lineHeight: 20
                lineHeightMode: Text.FixedHeight
                color: moreButton.containsMouse ? Theme.white : Theme.moreButtonText
            }
        }

        Loader {
            active: songItem.menuOpen
            anchors.right: parent.right
            y: 36
            sourceComponent: SongMenu {}
            onLoaded: {
                item.songId = songItem.songId;
                item.isFavorite = songItem.isFavorite;
                item.isPinned = songItem.isPinned;
            }
        }
    }

    Item {
        id: ghost
        objectName: "song-drag-ghost"
        property string songId: ""
        property string name: ""
        visible: Drag.active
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
}
