// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls.Basic
import Cantiva

// The dark left column: the sidebar header, the search field and the song list. Wide, it is as
// tall as the window and scrolls by itself; narrow, it is as tall as its content and scrolls with
// the main column.
Item {
    id: sidebar
    objectName: "sidebar"

    property bool narrow: false
    // Narrow, the list scrolls with the main scroller and keeps only the songs near its window.
    property Flickable scroller: null
    readonly property alias list: list

    implicitHeight: list.contentHeight + list.topMargin + list.bottomMargin

    GradientBox {
        anchors.fill: parent
        color: Theme.sidebarSolid
        angle: 180
        stops: [[0, Theme.sidebarTop], [1, Theme.sidebarBottom]]
    }
    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: Theme.sidebarBorder
    }

    // Escape drops nothing: the dragged song stays where it was.
    Shortcut {
        objectName: "song-drag-escape"
        sequence: "Esc"
        enabled: SongList.draggingSongId !== ""
        onActivated: SongList.endDrag()
    }

    // The platform's find key goes to the search field, scrolled into sight. An open dialog keeps
    // the focus, and then nothing moves.
    Shortcut {
        objectName: "song-search-shortcut"
        sequences: SongList.findKeys
        onActivated: {
            const header = list.headerItem as SongListHeader;
            if (!header || OpenPopups.dialogOpen)
                return;
            const field = header.searchField;
            SongList.useFind();
            field.forceActiveFocus(Qt.ShortcutFocusReason);
            if (!field.activeFocus)
                return;
            field.selectAll();
            const moving = sidebar.narrow && sidebar.scroller ? sidebar.scroller : list;
            const top = field.mapToItem(moving.contentItem, 0, 0).y;
            if (top < moving.contentY || top + field.height > moving.contentY + moving.height)
                moving.contentY = Math.max(moving.originY - moving.topMargin, top - 24);
        }
    }

    // The list spans the sidebar up to its border and clips there, not at the 18px padding, so the
    // shadows of what it holds reach into the padding as they do on a page.
    ScrollerWindowedList {
        id: list
        objectName: "song-list"
        scroller: sidebar.narrow ? sidebar.scroller : null
        width: sidebar.width - 1
        topMargin: 24
        bottomMargin: 24
        leftMargin: 18
        rightMargin: 18
        contentWidth: width - 36
        flickableDirection: Flickable.VerticalFlick
        spacing: 8
        clip: !sidebar.narrow
        interactive: !sidebar.narrow && contentHeight + topMargin + bottomMargin > height
        boundsBehavior: Flickable.StopAtBounds
        model: SongList.model
        reuseItems: true
        header: SongListHeader {
            width: ListView.view ? ListView.view.width - 36 : 0
            foundNothing: SongList.searching && ListView.view !== null && ListView.view.count === 0
            onFirstSongFocused: ((ListView.view as ScrollerWindowedList)?.revealRow(0) as SongItem)?.focusMain()
        }

        // The search emptied ("×", Escape): the active song, wherever the whole list has it, in sight.
        Connections {
            target: SongList
            property bool wasSearching: SongList.searching
            function onSearchQueryChanged() {
                const ended = wasSearching && !SongList.searching;
                wasSearching = SongList.searching;
                if (ended)
                    list.revealRow(SongList.rowOf(AppState.activeSongId));
            }
        }
        delegate: SongItem {
            width: ListView.view.width - 36
        }
        // Thin and shown while the list moves, as desktop lists do.
        ScrollBar.vertical: ScrollBar {
            id: listScroll
            objectName: "song-list-scrollbar"
            policy: ScrollBar.AsNeeded
            padding: 2
            contentItem: Rectangle {
                implicitWidth: 6
                radius: 3
                color: Theme.sidebarScrollbar
                opacity: listScroll.active ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 300 } }
            }
        }
    }

    // The song drag works on this list and draws its picture here, above the list and outside the
    // dragged item's own fading and shrinking.
    Binding {
        target: SongDrag
        property: "view"
        value: list
    }
    Binding {
        target: SongDrag
        property: "scroller"
        value: list.scroller ? list.scroller : list
    }
    Binding {
        target: SongDrag
        property: "ghost"
        value: ghost
    }
    SongDragGhost {
        id: ghost
    }
}
