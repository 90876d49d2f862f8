// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// The delete confirmation, open while SongList.pendingDeleteSongId names a song.
ModalMask {
    id: mask
    visible: SongList.pendingDeleteSongId !== ""

    ModalBox {
        objectName: "confirm-modal"
        boxWidth: 520

        ModalHeader {
            title: "删除歌曲"
            onCloseClicked: SongList.cancelDelete()
        }
        Text {
            objectName: "confirm-text"
            width: parent.width
            text: "确定删除《" + SongList.pendingDeleteName + "》吗？"
            font.pixelSize: 18
            font.weight: Font.Bold
            color: Theme.text
            wrapMode: Text.Wrap
            bottomPadding: 8
        }
        Text {
            objectName: "confirm-subtext"
            width: parent.width
            text: "删除后，这首歌的歌词、标注和备注都会被移除。"
            font.pixelSize: 16
            lineHeight: 1.7 * 16
            lineHeightMode: Text.FixedHeight
            color: Theme.subtleText
            wrapMode: Text.Wrap
        }
        ModalActions {
            SecondaryButton {
                objectName: "confirm-cancel"
                text: "取消"
                onClicked: SongList.cancelDelete()
            }
            DangerSolidButton {
                objectName: "confirm-delete"
                text: "删除"
                onClicked: SongList.confirmDelete()
            }
        }
    }
}
