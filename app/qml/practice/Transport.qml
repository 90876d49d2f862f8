// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// The practice transport at the bottom of the main column, shown only while the active song has
// a recording: play and pause, the position, the time line, back and forward 5 s, speed and key,
// the loop (the selected lines, or A to B, with a pause before each repeat), the sync run that
// times the lines, and the recording's own actions. Below them the singer's takes: recording,
// their list, and the sung pitch above it all (live while recording, a take's curve when one is
// chosen). Without a recording it shows for the takes alone, once the singer asks for them.
Item {
    id: transport
    objectName: "practice-transport"

    visible: PracticeController.hasRecording || TakesController.shown
    implicitHeight: visible ? frame.height : 0
    readonly property bool usable: PracticeController.outputAvailable && !PracticeController.recordingMissing

    BoxShadow {
        anchors.fill: frame
        offsetY: 10
        blur: 30
        boxRadius: PracticeTheme.barRadius
        color: PracticeTheme.barShadow
    }

    Rectangle {
        id: frame
        width: transport.width
        height: content.height + 2 * PracticeTheme.barPadding
        radius: PracticeTheme.barRadius
        color: PracticeTheme.barBackground
        border.width: 1
        border.color: PracticeTheme.barBorder

        Column {
            id: content
            x: PracticeTheme.barPadding
            y: PracticeTheme.barPadding
            width: frame.width - 2 * PracticeTheme.barPadding
            spacing: 10

            // The sung pitch: live while recording, else the chosen take's curve.
            PitchStrip {
                id: pitchStrip
                objectName: "pitch-strip"
                visible: TakesController.recording || (TakesController.panelOpen && TakesController.selectedFile.length > 0)
                width: content.width
                height: visible ? 176 : 0
                live: TakesController.recording
                positionMs: TakesController.takePositionMs
                onSeekRequested: ms => TakesController.playTake(ms)
                backgroundColor: PracticeTheme.pitchBackground
                lineColor: PracticeTheme.pitchLine
                octaveLineColor: PracticeTheme.pitchOctaveLine
                labelColor: PracticeTheme.pitchLabel
                inTuneColor: PracticeTheme.pitchInTune
                flatColor: PracticeTheme.pitchFlat
                sharpColor: PracticeTheme.pitchSharp
                markerColor: PracticeTheme.pitchMarker
                playheadColor: PracticeTheme.pitchPlayhead

                Text {
                    objectName: "pitch-note"
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 6
                    visible: text.length > 0
                    text: pitchStrip.noteText
                    color: pitchStrip.noteColor
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                }
            }

            // What keeps the track from playing, and the way out.
            Row {
                objectName: "practice-problem"
                visible: PracticeController.hasRecording && !transport.usable
                spacing: 10
                Text {
                    objectName: "practice-problem-text"
                    anchors.verticalCenter: parent.verticalCenter
                    text: PracticeController.recordingMissing ? "音频文件缺失" : "没有可用的音频输出设备"
                    color: PracticeTheme.warningText
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
                SmallButton {
                    objectName: "practice-rechoose-button"
                    visible: PracticeController.recordingMissing
                    text: "重新选择…"
                    onClicked: PracticeController.chooseRecording()
                }
            }

            Row {
                id: playRow
                objectName: "practice-play-row"
                visible: PracticeController.hasRecording
                width: content.width
                spacing: 10
                enabled: transport.usable

                PrimaryButton {
                    id: playButton
                    objectName: "practice-play-button"
                    width: Math.max(implicitWidth, 76)
                    focusPolicy: Qt.TabFocus
                    topPadding: 7
                    bottomPadding: 7
                    text: PracticeController.playing ? "暂停" : "播放"
                    onClicked: PracticeController.togglePlay()
                }
                SmallButton {
                    id: backButton
                    objectName: "practice-back-button"
                    text: "后退 5 秒"
                    onClicked: PracticeController.skip(-5000)
                }
                SmallButton {
                    id: forwardButton
                    objectName: "practice-forward-button"
                    text: "前进 5 秒"
                    onClicked: PracticeController.skip(5000)
                }
                Text {
                    id: time
                    objectName: "practice-time"
                    anchors.verticalCenter: parent.verticalCenter
                    text: PracticeController.timeText
                    color: PracticeTheme.timeText
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
                SeekBar {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(80, playRow.width - x)
                    positionMs: PracticeController.positionMs
                    durationMs: PracticeController.durationMs
                    loopStartMs: PracticeController.loopStartMs
                    loopEndMs: PracticeController.loopEndMs
                    onSeekRequested: ms => PracticeController.seekTo(ms)
                }
            }

            Flow {
                objectName: "practice-settings-row"
                width: content.width
                spacing: 10
                visible: PracticeController.hasRecording && !PracticeController.syncing

                Row {
                    spacing: 6
                    enabled: transport.usable
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "速度"
                        color: PracticeTheme.labelText
                        font.pixelSize: 13
                    }
                    SmallButton {
                        objectName: "practice-slower-button"
                        text: "−"
                        enabled: PracticeController.speedPercent > 50
                        onClicked: PracticeController.stepSpeed(-1)
                    }
                    Text {
                        objectName: "practice-speed"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 44
                        horizontalAlignment: Text.AlignHCenter
                        text: PracticeController.speedPercent + "%"
                        color: PracticeTheme.timeText
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                    }
                    SmallButton {
                        objectName: "practice-faster-button"
                        text: "+"
                        enabled: PracticeController.speedPercent < 150
                        onClicked: PracticeController.stepSpeed(1)
                    }
                }
                Row {
                    spacing: 6
                    enabled: transport.usable
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "音调"
                        color: PracticeTheme.labelText
                        font.pixelSize: 13
                    }
                    SmallButton {
                        objectName: "practice-key-down-button"
                        text: "−"
                        enabled: PracticeController.semitones > -6
                        onClicked: PracticeController.stepKey(-1)
                    }
                    Text {
                        objectName: "practice-key"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 44
                        horizontalAlignment: Text.AlignHCenter
                        text: PracticeController.keyText
                        color: PracticeTheme.timeText
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                    }
                    SmallButton {
                        objectName: "practice-key-up-button"
                        text: "+"
                        enabled: PracticeController.semitones < 6
                        onClicked: PracticeController.stepKey(1)
                    }
                }
                Row {
                    spacing: 6
                    enabled: transport.usable
                    ToggleButton {
                        objectName: "practice-loop-button"
                        text: "循环"
                        on: PracticeController.looping
                        onClicked: PracticeController.toggleLoop()
                    }
                    ToggleButton {
                        objectName: "practice-point-a-button"
                        text: "A"
                        on: PracticeController.pointA >= 0
                        onClicked: PracticeController.setPointA()
                    }
                    ToggleButton {
                        objectName: "practice-point-b-button"
                        text: "B"
                        on: PracticeController.pointB >= 0
                        onClicked: PracticeController.setPointB()
                    }
                    ToggleButton {
                        objectName: "practice-count-in-button"
                        text: "停顿 1 秒"
                        on: PracticeController.countIn
                        onClicked: PracticeController.setCountIn(!PracticeController.countIn)
                    }
                }
                ToggleButton {
                    objectName: "practice-sync-button"
                    enabled: transport.usable
                    text: "打点"
                    onClicked: PracticeController.startSync()
                }
                SmallButton {
                    objectName: "practice-replace-button"
                    text: "更换音频…"
                    onClicked: PracticeController.chooseRecording()
                }
                DangerButton {
                    objectName: "practice-detach-button"
                    focusPolicy: Qt.TabFocus
                    topPadding: 7
                    bottomPadding: 7
                    leftPadding: 12
                    rightPadding: 12
                    font.pixelSize: 13
                    text: "移除音频"
                    onClicked: PracticeController.detachRecording()
                }
            }

            // The sync run: Enter (or "下一行") times the line with the playback position.
            Flow {
                objectName: "practice-sync-row"
                width: content.width
                spacing: 10
                visible: PracticeController.syncing

                Text {
                    objectName: "practice-sync-line"
                    height: nextButton.height
                    verticalAlignment: Text.AlignVCenter
                    width: Math.min(implicitWidth, content.width)
                    elide: Text.ElideRight
                    text: "打点：第 " + (PracticeController.syncLine + 1) + " 行  " + PracticeController.syncLineText
                    color: PracticeTheme.timeText
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
                PrimaryButton {
                    id: nextButton
                    objectName: "practice-sync-next-button"
                    focusPolicy: Qt.TabFocus
                    topPadding: 7
                    bottomPadding: 7
                    text: "下一行"
                    onClicked: PracticeController.stampLine()
                }
                SmallButton {
                    objectName: "practice-sync-back-button"
                    text: "上一行"
                    onClicked: PracticeController.stepBackLine()
                }
                SmallButton {
                    objectName: "practice-nudge-earlier-button"
                    text: "−0.1 秒"
                    onClicked: PracticeController.nudgeLine(-100)
                }
                SmallButton {
                    objectName: "practice-nudge-later-button"
                    text: "+0.1 秒"
                    onClicked: PracticeController.nudgeLine(100)
                }
                SmallButton {
                    objectName: "practice-sync-done-button"
                    text: "完成"
                    onClicked: PracticeController.finishSync()
                }
            }

            // Made only while the transport shows: its buttons ask after the microphones, which
            // connects to the sound server.
            Loader {
                width: content.width
                active: transport.visible
                visible: !PracticeController.syncing
                sourceComponent: TakeRow {}
            }
            TakesPanel {
                width: content.width
                visible: TakesController.panelOpen && !TakesController.recording
            }
        }
    }
}
