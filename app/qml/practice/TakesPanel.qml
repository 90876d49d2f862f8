// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// The song's takes, newest first ("第 3 次 · 12月17日 21:40 · 1:32"): the chosen one plays alone or
// with the track (each with its volume), from its start or, by a click on its curve, from there;
// "删除录音" takes one off the list (an undo brings it back).
Column {
    id: panel
    objectName: "takes-panel"
    spacing: 8

    Flow {
        width: panel.width
        spacing: 10
        PrimaryButton {
            objectName: "take-play-button"
            width: Math.max(implicitWidth, 76)
            focusPolicy: Qt.TabFocus
            topPadding: 7
            bottomPadding: 7
            enabled: TakesController.selectedFile.length > 0
            text: TakesController.takePlaying ? "停止" : "播放录音"
            onClicked: TakesController.toggleTake()
        }
        ToggleButton {
            objectName: "take-with-track-button"
            visible: PracticeController.hasRecording
            text: "伴奏"
            on: TakesController.withTrack
            onClicked: TakesController.withTrack = !TakesController.withTrack
        }
        Row {
            spacing: 6
            visible: PracticeController.hasRecording
            Text {
                height: 34
                verticalAlignment: Text.AlignVCenter
                text: "伴奏音量"
                color: PracticeTheme.labelText
                font.pixelSize: 13
            }
            VolumeSlider {
                objectName: "take-track-volume"
                anchors.verticalCenter: parent.verticalCenter
                value: TakesController.trackVolume
                onMoved: v => TakesController.trackVolume = v
            }
        }
        Row {
            spacing: 6
            Text {
                height: 34
                verticalAlignment: Text.AlignVCenter
                text: "录音音量"
                color: PracticeTheme.labelText
                font.pixelSize: 13
            }
            VolumeSlider {
                objectName: "take-voice-volume"
                anchors.verticalCenter: parent.verticalCenter
                value: TakesController.takeVolume
                onMoved: v => TakesController.takeVolume = v
            }
        }
    }

    Repeater {
        model: TakesController.takes
        delegate: Rectangle {
            id: entry
            required property var modelData
            readonly property bool chosen: modelData.file === TakesController.selectedFile
            objectName: "take-entry"
            width: parent ? parent.width : 0
            height: 40
            radius: 10
            color: chosen ? PracticeTheme.toggledFill : "transparent"
            border.width: chosen ? 1 : 0
            border.color: PracticeTheme.toggledEdge

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: TakesController.selectTake(entry.modelData.file)
            }
            Text {
                objectName: "take-label"
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - x - deleteButton.width - 20
                elide: Text.ElideRight
                text: entry.modelData.label
                color: entry.chosen ? PracticeTheme.toggledText : PracticeTheme.timeText
                font.pixelSize: 14
                font.weight: entry.chosen ? Font.DemiBold : Font.Normal
            }
            DangerButton {
                id: deleteButton
                objectName: "take-delete-button"
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                focusPolicy: Qt.TabFocus
                topPadding: 5
                bottomPadding: 5
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                text: "删除录音"
                onClicked: TakesController.deleteTake(entry.modelData.file)
            }
        }
    }
}
