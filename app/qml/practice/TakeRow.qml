// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// Recording takes: "录音" (the track plays from here or from the loop's start after the count-in,
// and the microphone is recorded against it), the takes' list, and the round trip that lines
// takes up with the track, measured ("校准延迟") or set by ear.
Flow {
    id: row
    objectName: "take-row"
    spacing: 10

    ToggleButton {
        objectName: "take-record-button"
        text: TakesController.recording ? "停止" : "录音"
        on: TakesController.recording
        enabled: TakesController.canRecord
        onClicked: TakesController.toggleRecord()
    }
    Text {
        objectName: "take-recording-time"
        visible: TakesController.recording
        height: 34
        verticalAlignment: Text.AlignVCenter
        text: "● " + TakesController.recordingTimeText
        color: PracticeTheme.warningText
        font.pixelSize: 14
        font.weight: Font.DemiBold
    }
    ToggleButton {
        objectName: "takes-button"
        text: "录音列表（" + TakesController.takeCount + "）"
        on: TakesController.panelOpen
        enabled: TakesController.takeCount > 0 && !TakesController.recording
        onClicked: TakesController.togglePanel()
    }
    Row {
        spacing: 6
        SmallButton {
            objectName: "calibrate-button"
            text: TakesController.calibrating ? "校准中…" : "校准延迟"
            enabled: TakesController.microphoneAvailable && !TakesController.recording && !TakesController.calibrating
            onClicked: TakesController.calibrate()
        }
        SmallButton {
            objectName: "latency-down-button"
            text: "−"
            enabled: TakesController.latencyMs > 0
            onClicked: TakesController.latencyMs = Math.max(0, TakesController.latencyMs - 5)
        }
        Text {
            objectName: "take-latency"
            height: 34
            verticalAlignment: Text.AlignVCenter
            text: "延迟 " + TakesController.latencyMs + " 毫秒"
            color: PracticeTheme.timeText
            font.pixelSize: 13
        }
        SmallButton {
            objectName: "latency-up-button"
            text: "+"
            enabled: TakesController.latencyMs < 1000
            onClicked: TakesController.latencyMs = Math.min(1000, TakesController.latencyMs + 5)
        }
    }
    Text {
        objectName: "take-message"
        visible: text.length > 0
        height: 34
        width: Math.min(implicitWidth, row.width)
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: TakesController.message
        color: TakesController.message.indexOf("往返延迟") === 0 ? PracticeTheme.timeText : PracticeTheme.warningText
        font.pixelSize: 13
        font.weight: Font.DemiBold
    }
}
