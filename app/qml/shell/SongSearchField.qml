// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// The search field above the song list: while it holds text the list shows only the songs whose
// name or lyrics hold it. "×" and Escape empty it.
OneLineField {
    id: field
    objectName: "song-search"
    gapAbove: 0
    placeholderText: "搜索歌名或歌词"
    visible: SongList.searchFieldShown
    rightPadding: clear.visible ? clear.width + 14 : 14
    // The list's state owns the query: the field shows it, and hands every change of its own back.
    text: SongList.searchQuery
    onTextChanged: if (text !== SongList.searchQuery) SongList.setSearchQuery(text)
    // Enter opens the first song found; ↓ goes down to it, and ↑/↓ walk on through the songs.
    Keys.onReturnPressed: openFirst()
    Keys.onEnterPressed: openFirst()
    Keys.onDownPressed: firstSongFocused()
    signal firstSongFocused()
    function openFirst() {
        const first = SongList.songIdAt(0);
        if (SongList.searching && first !== "")
            SongList.select(first);
    }
    Keys.onEscapePressed: event => {
        if (field.length > 0)
            SongList.setSearchQuery("");
        else
            event.accepted = false;
    }

    CloseButton {
        id: clear
        objectName: "song-search-clear"
        visible: field.length > 0
        // A click leaves the focus in the field; Escape is the keyboard's way.
        focusPolicy: Qt.NoFocus
        width: 26
        height: 26
        font.pixelSize: 18
        anchors.right: parent.right
        anchors.rightMargin: 9
        anchors.verticalCenter: parent.verticalCenter
        onClicked: SongList.setSearchQuery("")
    }
}
