// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// The top of the sidebar: the product label, the heading "歌曲列表" and "+ 添加歌曲"; 26 below it.
Column {
    id: header
    objectName: "sidebar-header"
    spacing: 18
    bottomPadding: 26

    Column {
        width: header.width
        Text {
            objectName: "sidebar-label"
            text: "Cantiva By Orrelby"
            font.pixelSize: 12
            font.capitalization: Font.AllUppercase
            font.letterSpacing: 0.08 * 12
            color: Theme.sidebarLabel
            bottomPadding: 6
        }
        Text {
            objectName: "sidebar-title"
            text: "歌曲列表"
            font.pixelSize: 30
            font.weight: Font.Bold
            font.letterSpacing: -0.04 * 30
            color: Theme.sidebarText
        }
    }

    AddSongButton {
        width: header.width
        onClicked: SongList.openAddDialog()
    }
}
