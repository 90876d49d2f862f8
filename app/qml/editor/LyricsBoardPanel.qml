// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// The lyrics board panel: its header (title, help, "清空选择", "预览导出") and the board, or the
// empty text when the lyrics hold only blanks.
Panel {
    id: panel
    objectName: "panel-lyrics-mark"

    property bool narrow: false
    property Flickable scroller: null
    // Right edge of the board's drawing in panel coordinates; past the panel's width it overflows.
    readonly property real overflowRight: board.visible ? inset + board.contentRight : 0

    stops: Theme.lyricsMarkStops

    Item {
        id: header
        objectName: "preview-header"
        width: panel.contentWidth
        height: (panel.narrow ? titleBlock.height + 16 + actions.height
                              : Math.max(titleBlock.height, actions.height)) + 16

        // Beside the help text, "全曲注音" would fold it onto a second line at some widths where
        // the other actions leave it one: there it moves beside the title, small.
        readonly property real sideGaps: 18 + 16
        readonly property real actionsWithoutReading: (clearButton.visible ? clearButton.implicitWidth + actions.spacing : 0)
                                                      + exportButton.implicitWidth
        readonly property bool compactReading: !panel.narrow && !EditorController.lyricsBlank
            && help.implicitWidth > header.width - actionsWithoutReading - readingButton.implicitWidth - actions.spacing - sideGaps
            && help.implicitWidth <= header.width - actionsWithoutReading - sideGaps

        Column {
            id: titleBlock
            width: panel.narrow ? header.width : Math.max(0, header.width - actions.width - 18 - 16)
            Item {
                width: parent.width
                height: title.height
                PanelTitle {
                    id: title
                    width: parent.width
                    text: "歌词标注"
                }
                SecondaryButton {
                    id: compactReadingButton
                    objectName: "song-reading-compact-button"
                    visible: header.compactReading
                    x: title.contentWidth + 14
                    y: (title.height - title.bottomPadding - height) / 2
                    topPadding: 5
                    bottomPadding: 5
                    leftPadding: 10
                    rightPadding: 10
                    font.pixelSize: 13
                    text: "全曲注音"
                    onClicked: ReadingController.openForSong()
                }
                // Beside the title, so that a song without a recording keeps the header's
                // geometry, and out of the Tab order, which stays the page's; with a recording,
                // the transport holds the recording's actions.
                SecondaryButton {
                    id: addAudioButton
                    objectName: "add-audio-button"
                    visible: !PracticeController.hasRecording
                    focusPolicy: Qt.NoFocus
                    x: compactReadingButton.visible ? compactReadingButton.x + compactReadingButton.width + 10 : title.contentWidth + 14
                    y: (title.height - title.bottomPadding - height) / 2
                    topPadding: 5
                    bottomPadding: 5
                    leftPadding: 10
                    rightPadding: 10
                    font.pixelSize: 13
                    text: "添加音频…"
                    onClicked: PracticeController.chooseRecording()
                }
                // Recording takes without a track: the transport shows for them.
                SecondaryButton {
                    objectName: "show-recording-button"
                    visible: !PracticeController.hasRecording && !TakesController.shown
                    focusPolicy: Qt.NoFocus
                    x: addAudioButton.x + addAudioButton.width + 8
                    y: addAudioButton.y
                    topPadding: 5
                    bottomPadding: 5
                    leftPadding: 10
                    rightPadding: 10
                    font.pixelSize: 13
                    text: "录音…"
                    onClicked: TakesController.showRecording()
                }
            }
            HelpText {
                id: help
                objectName: "board-help"
                width: parent.width
                text: "点击单字或拖选多个字，然后在浮动菜单中选择“标注”或“备注”。"
            }
        }

        Row {
            id: actions
            objectName: "preview-actions"
            x: panel.narrow ? 0 : header.width - width - 18
            y: panel.narrow ? titleBlock.height + 16 : 0
            spacing: 10

            SecondaryButton {
                id: clearButton
                objectName: "clear-selection-button"
                text: "清空选择"
                visible: EditorController.hasSelection
                onClicked: EditorController.clearSelection()
            }
            SecondaryButton {
                id: readingButton
                objectName: "song-reading-button"
                text: "全曲注音"
                visible: !EditorController.lyricsBlank && !header.compactReading
                onClicked: ReadingController.openForSong()
            }
            PrimaryButton {
                id: exportButton
                objectName: "preview-export-button"
                text: "预览导出"
                onClicked: EditorController.openPosterPreview()
            }
        }
    }

    EmptyText {
        objectName: "empty"
        width: panel.contentWidth
        visible: EditorController.lyricsBlank
        text: "请先输入歌词"
    }

    Item {
        width: panel.contentWidth
        height: board.implicitHeight
        visible: !EditorController.lyricsBlank

        Rectangle {
            anchors.fill: parent
            radius: EditorTheme.boardRadius
            color: EditorTheme.boardSolid
        }
        Rectangle {
            anchors.fill: parent
            radius: EditorTheme.boardRadius
            border.width: 1
            border.color: EditorTheme.boardBorder
            gradient: Gradient {
                GradientStop { position: 0; color: EditorTheme.boardTop }
                GradientStop { position: 1; color: EditorTheme.boardBottom }
            }
        }
        // The line being sung, tinted behind its cells while the track plays.
        Rectangle {
            objectName: "current-line"
            readonly property rect row: board.layoutRevision >= 0 ? board.lineRect(PracticeController.currentLine) : Qt.rect(0, 0, 0, 0)
            visible: PracticeController.hasRecording && PracticeController.currentLine >= 0 && row.height > 0
                     && (PracticeController.playing || PracticeController.positionMs > 0)
            x: row.x
            y: row.y
            width: row.width
            height: row.height
            radius: PracticeTheme.currentLineRadius
            color: PracticeTheme.currentLineTint
        }
        LyricsBoard {
            id: board
            objectName: "lyrics-board"
            width: parent.width
            height: implicitHeight
            appState: AppState
            scroller: panel.scroller
            scrollX: panel.scroller ? panel.scroller.contentX : 0
            scrollY: panel.scroller ? panel.scroller.contentY : 0
            visible: !EditorController.lyricsBlank
            ctrlSeeks: PracticeController.hasRecording && PracticeController.hasLineTimes
            onLineSeekRequested: line => PracticeController.seekToLine(line)
        }
    }

    // Keeps the line being sung in view while the track plays, unless the singer scrolled in the
    // last 3 s.
    property real lastUserScroll: -1e9
    property bool following: false
    Connections {
        target: panel.scroller
        function onContentYChanged() {
            if (!panel.following)
                panel.lastUserScroll = Date.now();
        }
    }
    Connections {
        target: PracticeController
        function onCurrentLineChanged() {
            if (!PracticeController.playing || !panel.scroller || Date.now() - panel.lastUserScroll < 3000)
                return;
            const r = board.lineRect(PracticeController.currentLine);
            if (r.height <= 0)
                return;
            const s = panel.scroller;
            const top = board.mapToItem(s.contentItem, 0, r.y).y;
            const margin = 120;
            if (top >= s.contentY + margin && top + r.height <= s.contentY + s.height - margin - 160)
                return;
            panel.following = true;
            s.contentY = Math.max(0, Math.min(s.contentHeight - s.height, top - s.height / 3));
            panel.following = false;
        }
    }
}
