// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Templates as T
import Cantiva

// The more-menu of one song: 重命名, 收藏/取消收藏, 置顶/取消置顶, a divider, 删除. A popup under its
// more-button (the MenuOpener that is its parent): a press outside the opener closes it. It leaves
// the keyboard where it is; Tab goes from the more-button through the entries and on.
T.Popup {
    id: menu
    property string songId: ""
    property bool isFavorite: false
    property bool isPinned: false
    // The more-button: the entries' Tab order starts and ends there.
    property Item button: null

    x: parent ? parent.width - width : 0
    y: 36
    // Above the floating menu, so that a press on it is outside this menu and closes it.
    z: 950
    padding: 0
    implicitWidth: contentWidth
    implicitHeight: contentHeight
    closePolicy: T.Popup.CloseOnPressOutsideParent
    Component.onCompleted: OpenPopups.watch(menu)
    onClosed: {
        if (SongList.openMenuSongId === menu.songId)
            SongList.closeMenu();
    }
    function focusFirstEntry() { rename.forceActiveFocus(Qt.TabFocusReason) }
    function leave(forward: bool) {
        if (!button)
            return;
        if (!forward) {
            button.forceActiveFocus(Qt.BacktabFocusReason);
            return;
        }
        const next = button.nextItemInFocusChain(true);
        (next ?? button).forceActiveFocus(Qt.TabFocusReason);
    }

    component Entry: T.Button {
        id: entry
        property bool danger: false
        width: parent ? parent.width : implicitWidth
        hoverEnabled: true
        leftPadding: 10
        rightPadding: 10
        topPadding: 9
        bottomPadding: 9
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        font.pixelSize: Theme.pushButtonTextSize
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        Keys.onReturnPressed: event => { entry.clicked(); event.accepted = true; }
        Keys.onEnterPressed: event => { entry.clicked(); event.accepted = true; }
        contentItem: Text {
            text: entry.text
            font: entry.font
            color: entry.danger ? Theme.dangerText : Theme.text
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 9
            color: !entry.hovered && !entry.visualFocus ? "transparent"
                 : entry.danger ? Theme.dangerHover : Theme.menuEntryHover
            KeyboardFocusRing {
                anchors.fill: parent
                boxRadius: 9
                shown: entry.visualFocus
            }
        }
    }

    background: null
    Item {
        objectName: "song-menu"
        readonly property string songId: menu.songId
        implicitWidth: 150
        // Border 1 and padding 6 on each side, the border counted in the size.
        implicitHeight: entries.height + 14

        BoxShadow {
            anchors.fill: parent
            offsetY: 18
            blur: 46
            boxRadius: 12
            color: Theme.menuShadow
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Theme.white
            border.width: 1
            border.color: Theme.menuBorder
        }
        // Presses between the entries stay in the menu instead of reaching the song under it.
        MouseArea {
            objectName: "song-menu-backdrop"
            anchors.fill: parent
        }

        Column {
            id: entries
            x: 7
            y: 7
            width: 150 - 14

            Entry {
                id: rename
                objectName: "song-menu-rename"
                Keys.onBacktabPressed: menu.leave(false)
                text: "重命名"
                onClicked: SongList.openRenameDialog(menu.songId)
            }
            Entry {
                objectName: "song-menu-favorite"
                text: menu.isFavorite ? "取消收藏" : "收藏"
                onClicked: SongList.toggleFavorite(menu.songId)
            }
            Entry {
                objectName: "song-menu-pin"
                text: menu.isPinned ? "取消置顶" : "置顶"
                onClicked: SongList.togglePin(menu.songId)
            }
            Item {
                width: parent ? parent.width : implicitWidth
                height: 11
                Rectangle {
                    objectName: "song-menu-divider"
                    x: 4
                    y: 5
                    width: parent.width - 8
                    height: 1
                    color: Theme.menuBorder
                }
            }
            Entry {
                objectName: "danger-menu-item"
                Keys.onTabPressed: menu.leave(true)
                danger: true
                text: "删除"
                onClicked: SongList.requestDelete(menu.songId)
            }
        }
    }
}
