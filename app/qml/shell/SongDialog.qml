// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// The add/rename song dialog, open while SongList.songDialogMode is not SongList.Closed. The
// fields hold the drafts; they start afresh every time the dialog opens.
ModalMask {
    id: mask
    readonly property int mode: SongList.songDialogMode
    visible: mode !== SongList.Closed

    // Every opening starts with fresh drafts: the seed name (rename) and empty lyrics.
    onModeChanged: startDrafts()
    Component.onCompleted: startDrafts() // made when it first opens
    function startDrafts() {
        if (mode === SongList.Closed)
            return;
        nameField.text = SongList.dialogSeedName;
        lyricsField.text = "";
        nameField.forceActiveFocus();
    }

    // A lyrics file chosen with the import button fills the drafts; they stay editable.
    Connections {
        target: LyricsImporter
        enabled: mask.mode === SongList.Add
        function onLyricsFileChosen(name: string, lyrics: string) {
            nameField.text = name;
            lyricsField.text = lyrics;
        }
    }

    ModalBox {
        id: dialog
        objectName: "song-dialog"
        boxWidth: 680
        readonly property bool adding: mask.mode === SongList.Add

        function submit() {
            SongList.submitDialog(nameField.text, dialog.adding ? lyricsField.text : "");
        }

        ModalHeader {
            title: dialog.adding ? "添加歌曲" : "重命名歌曲"
            onCloseClicked: SongList.cancelDialog()
        }
        FormLabel {
            text: "歌曲名称"
            OneLineField {
                id: nameField
                objectName: "dialog-name-input"
                width: parent.width
                text: SongList.dialogSeedName
                placeholderText: "请输入歌曲名称"
                Keys.onReturnPressed: dialog.submit()
                Keys.onEnterPressed: dialog.submit()
                Keys.onEscapePressed: SongList.cancelDialog()
            }
        }
        FormLabel {
            visible: dialog.adding
            gapAbove: 18
            text: "歌词内容，可选"
            Item {
                width: parent.width
                height: 8
                // Beside the label above, at the field's right edge.
                SecondaryButton {
                    objectName: "song-dialog-import"
                    anchors.right: parent.right
                    anchors.bottom: parent.top
                    anchors.bottomMargin: -2
                    topPadding: 5
                    bottomPadding: 5
                    leftPadding: 12
                    rightPadding: 12
                    font.pixelSize: 13
                    text: "导入文件…"
                    onClicked: LyricsImporter.chooseLyricsFile()
                }
            }
            Item {
                width: parent.width
                height: lyricsField.height
                MultiLineField {
                    id: lyricsField
                    objectName: "dialog-lyrics-textarea"
                    width: parent.width
                    minHeight: 190
                    placeholderText: "可以先粘贴歌词，也可以创建后再编辑"
                }
                FocusRing {
                    anchors.fill: lyricsField
                    boxRadius: 14
                    shown: lyricsField.activeFocus
                }
            }
        }
        ModalActions {
            SecondaryButton {
                objectName: "song-dialog-cancel"
                text: "取消"
                onClicked: SongList.cancelDialog()
            }
            PrimaryButton {
                objectName: "song-dialog-submit"
                text: dialog.adding ? "创建歌曲" : "保存名称"
                onClicked: dialog.submit()
            }
        }
    }
}
