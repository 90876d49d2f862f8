// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// The top of the song list: the sidebar header, the search field under it and, when the search
// finds nothing, the paragraph that says so.
Column {
    id: top
    objectName: "song-list-header"
    // Hidden, the field takes no room: the songs stand where they stood without it.
    bottomPadding: field.visible ? 16 : 0

    readonly property alias searchField: field
    property bool foundNothing: false
    signal firstSongFocused()

    SidebarHeader {
        width: top.width
    }
    SongSearchField {
        id: field
        width: top.width
        onFirstSongFocused: top.firstSongFocused()
    }
    EmptyText {
        objectName: "song-search-empty"
        visible: top.foundNothing
        width: top.width
        topPadding: 16
        text: "没有找到匹配的歌曲"
    }
}
