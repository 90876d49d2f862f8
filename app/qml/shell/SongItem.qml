// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls.Basic
import Cantiva

// One song of the sidebar list: the main button (drag handle, icons, name or the inline name
// field) and the more-button with its menu. It can be dragged onto another song to reorder.
Item {
    id: songItem
    objectName: "song-item-wrap"

    required property int index
    required property string songId
    required property string name
    required property bool isFavorite
    required property bool isPinned
    required property bool hasRecording
    readonly property bool active: songId === AppState.activeSongId
    readonly property bool dragging: songId === SongList.draggingSongId
    readonly property bool renaming: songId === SongList.inlineRenameSongId
    readonly property bool menuOpen: songId === SongList.openMenuSongId
    // While a search filters the list, its order is not the library's: nothing is dragged.
    readonly property bool draggable: !renaming && !SongList.searching
    readonly property bool hovered: mainButton.containsMouse || moreButton.containsMouse
    // The part of the main button under the pointer: "handle", "pinned", "favorite", "title" or "".
    readonly property string pointerOver: !mainButton.containsMouse ? ""
        : mainButton.over(handle) ? "handle"
        : mainButton.over(pinIcon) ? "pinned"
        : mainButton.over(favoriteIcon) ? "favorite"
        : mainButton.over(title) ? "title" : ""
    function focusMain() {
        mainButton.forceActiveFocus(Qt.TabFocusReason);
    }
    // ↑/↓ on a song: the song above or below; ↑ on the first goes back to the search field.
    function focusNeighbour(step: int) {
        const view = songItem.ListView.view as ScrollerWindowedList;
        if (!view)
            return;
        const next = index + step;
        if (next < 0) {
            const header = view.headerItem as SongListHeader;
            if (header && header.searchField.visible)
                header.searchField.forceActiveFocus(Qt.BacktabFocusReason);
            return;
        }
        (view.revealRow(next) as SongItem)?.focusMain();
    }

    // A press hides the tool tip until the pointer moves to another part.
    property string tipDismissedFor: ""
    onPointerOverChanged: if (pointerOver !== tipDismissedFor) tipDismissedFor = ""

    implicitHeight: Math.max(Theme.songItemMinHeight, content.implicitHeight + 24 + 2)
    z: dragging ? 60 : 0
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

    // The main button: the children below only draw, so hover, cursor and tool tips are decided
    // here from the pointer position (child hover handlers would take the hover from this area).
    MouseArea {
        id: mainButton
        objectName: "song-main-button"
        anchors.fill: parent
        hoverEnabled: true
        activeFocusOnTab: true
        preventStealing: true
        cursorShape: songItem.pointerOver === "handle" ? Qt.OpenHandCursor : Qt.PointingHandCursor
        drag.target: songItem.draggable ? SongDrag.ghost : null
        drag.axis: Drag.XAndYAxis
        // The picture keeps the grab point under the pointer, from the first move on.
        drag.smoothed: false

        function over(part: Item): bool {
            if (!part.visible)
                return false;
            const p = mapToItem(part, mouseX, mouseY);
            return p.x >= 0 && p.y >= 0 && p.x < part.width && p.y < part.height;
        }

        onPressed: mouse => {
            songItem.tipDismissedFor = songItem.pointerOver;
            if (songItem.draggable)
                SongDrag.grab(songItem, Qt.point(mouse.x, mouse.y), songItem.songId, songItem.name);
        }
        drag.onActiveChanged: {
            if (drag.active)
                SongDrag.start(songItem, songItem.songId);
        }
        onPositionChanged: mouse => {
            if (pressed)
                SongDrag.moveTo(mapToItem(null, mouse.x, mouse.y));
        }
        onReleased: mouse => SongDrag.release(mapToItem(null, mouse.x, mouse.y))
        onCanceled: SongDrag.cancel()
        onClicked: SongList.select(songItem.songId)
        onDoubleClicked: {
            SongList.select(songItem.songId);
            SongList.startInlineRename(songItem.songId);
        }
        Keys.onDownPressed: songItem.focusNeighbour(1)
        Keys.onUpPressed: songItem.focusNeighbour(-1)
        Keys.onSpacePressed: SongList.select(songItem.songId)
        Keys.onReturnPressed: SongList.select(songItem.songId)
        Keys.onEnterPressed: SongList.select(songItem.songId)

        ToolTip.visible: songItem.pointerOver !== "" && songItem.pointerOver !== "handle"
                         && songItem.tipDismissedFor === "" && !pressed
        ToolTip.delay: 500
        ToolTip.text: songItem.pointerOver === "pinned" ? "已置顶"
                    : songItem.pointerOver === "favorite" ? "已收藏" : "双击修改歌名"
    }

    KeyboardFocusRing {
        anchors.fill: parent
        boxRadius: 14
        shown: mainButton.activeFocus
    }

    // Handle, icons, name: the icon group keeps its two gaps when it is empty, so the name starts
    // at the same place in every item.
    Item {
        id: content
        x: 14
        width: songItem.width - 14 - 42
        implicitHeight: Math.max(handle.height, icons.height, title.visible ? title.height : 0,
                                 inlineLoader.visible ? inlineLoader.height : 0)
        height: implicitHeight
        anchors.verticalCenter: parent.verticalCenter
        readonly property real spacing: 7
        // Where the name (or its field) starts, and what it has beside the handle and the icons.
        readonly property real textX: icons.x + icons.width + spacing
        readonly property real textWidth: Math.max(0, width - textX)

        Text {
            id: handle
            objectName: "song-drag-handle"
            visible: !SongList.searching
            anchors.verticalCenter: parent.verticalCenter
            text: "☰"
            font.pixelSize: 15
            lineHeight: 15
            lineHeightMode: Text.FixedHeight
            color: mainButton.containsMouse ? Theme.dragHandleHover : songItem.active ? Theme.dragHandleActive : Theme.dragHandle
            Accessible.ignored: true
        }

        Row {
            id: icons
            objectName: "song-icons"
            x: handle.visible ? handle.width + content.spacing : 0
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                id: pinIcon
                objectName: "song-icon-pinned"
                visible: songItem.isPinned
                text: "📌"
                font.pixelSize: 13
            }
            Text {
                id: favoriteIcon
                objectName: "song-icon-favorite"
                visible: songItem.isFavorite
                text: "⭐"
                font.pixelSize: 13
            }
            Text {
                objectName: "song-icon-recording"
                visible: songItem.hasRecording
                anchors.verticalCenter: parent.verticalCenter
                text: "♪"
                font.pixelSize: 14
                font.weight: Font.Bold
                color: songItem.active ? Theme.songTextActive : Theme.songText
            }
        }

        Text {
            id: title
            objectName: "song-title"
            visible: !songItem.renaming
            x: content.textX
            anchors.verticalCenter: parent.verticalCenter
            width: content.textWidth
            text: songItem.name
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: Theme.pushButtonTextSize
            color: songItem.active ? Theme.songTextActive : Theme.songText
        }

        Loader {
            id: inlineLoader
            active: songItem.renaming
            visible: active
            x: content.textX
            anchors.verticalCenter: parent.verticalCenter
            width: content.textWidth
            sourceComponent: InlineNameInput {}
            onLoaded: {
                item.text = songItem.name;
                item.forceActiveFocus();
            }
        }
    }

    MenuOpener {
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
            anchors.fill: parent
            hoverEnabled: true
            activeFocusOnTab: true
            cursorShape: Qt.PointingHandCursor
            Accessible.role: Accessible.Button
            Accessible.name: "更多操作"
            onClicked: SongList.toggleMenu(songItem.songId)
            Keys.onSpacePressed: SongList.toggleMenu(songItem.songId)
            Keys.onReturnPressed: SongList.toggleMenu(songItem.songId)
            Keys.onEnterPressed: SongList.toggleMenu(songItem.songId)
            // An open menu's entries come next.
            Keys.onTabPressed: event => {
                const menu = menuLoader.item as SongMenu;
                if (menu)
                    menu.focusFirstEntry();
                else
                    event.accepted = false;
            }

            KeyboardFocusRing {
                anchors.fill: parent
                boxRadius: 10
                shown: moreButton.activeFocus
            }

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
            id: menuLoader
            active: songItem.menuOpen
            sourceComponent: SongMenu {}
            onLoaded: {
                item.parent = moreWrapper;
                item.button = moreButton;
                item.songId = songItem.songId;
                item.isFavorite = songItem.isFavorite;
                item.isPinned = songItem.isPinned;
                item.open();
            }
        }
    }

    // The list keeps the items of songs that left it for the songs that come: a search that
    // narrows or widens makes no new ones. A kept item is hidden, out of reach of the pointer.
    ListView.onPooled: {
        visible = false;
        tipDismissedFor = "";
    }
    ListView.onReused: visible = true
}
