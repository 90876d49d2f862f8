// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

pragma ComponentBehavior: Bound
import QtQuick
import Cantiva

// The readings dialog: pinyin or jyutping, and for each character its candidate readings with
// one picked (the usual one unless the character already carries another).
ModalMask {
    id: root

    visible: ReadingController.open

    ModalBox {
        id: box
        objectName: "reading-dialog"

        ModalHeader {
            title: "添加注音"
            onCloseClicked: ReadingController.close()
        }

        Row {
            id: choice
            objectName: "reading-choice"
            spacing: 8
            bottomPadding: 16
            PresetButton {
                objectName: "reading-choice-pinyin"
                modelData: "拼音"
                picksDraft: false
                active: !ReadingController.jyutping
                onClicked: ReadingController.jyutping = false
            }
            PresetButton {
                objectName: "reading-choice-jyutping"
                modelData: "粤拼"
                picksDraft: false
                active: ReadingController.jyutping
                onClicked: ReadingController.jyutping = true
            }
        }

        ListView {
            id: rowList
            objectName: "reading-rows"
            width: box.contentWidth
            // The box keeps within the window; the rows scroll inside it.
            height: Math.min(contentHeight, Math.max(120, root.height - 330))
            clip: true
            // Lines stand farther apart than the wrapped rows of one line, so the eye groups by line.
            spacing: 24
            boundsBehavior: Flickable.StopAtBounds
            model: ReadingController.rows
            delegate: Flow {
                id: row
                objectName: "reading-row"
                required property var cells
                width: rowList.width
                spacing: 6
                Repeater {
                    model: row.cells
                    delegate: Row {
                        id: cell
                        objectName: "reading-cell"
                        required property var modelData
                        // The rarer readings show once asked for ("更多…").
                        property bool more: false
                        spacing: 8
                        rightPadding: 12
                        Text {
                            objectName: "reading-character"
                            anchors.verticalCenter: parent.verticalCenter
                            text: cell.modelData.character
                            textFormat: Text.PlainText
                            font.pixelSize: 22
                            font.weight: Font.Bold
                            color: EditorTheme.previewText
                        }
                        Text {
                            objectName: "reading-none"
                            visible: cell.modelData.candidates.length === 0
                            anchors.verticalCenter: parent.verticalCenter
                            text: "—"
                            font.pixelSize: 14
                            color: EditorTheme.presetTitle
                        }
                        Repeater {
                            model: cell.modelData.candidates
                            delegate: PresetButton {
                                id: candidate
                                required property int index
                                objectName: "reading-candidate"
                                visible: cell.more || candidate.index < Math.max(1, cell.modelData.common)
                                         || candidate.index === cell.modelData.picked
                                picksDraft: false
                                active: candidate.index === cell.modelData.picked
                                onClicked: ReadingController.pick(cell.modelData.index, candidate.index)
                            }
                        }
                        PresetButton {
                            objectName: "reading-typed-candidate"
                            visible: cell.modelData.typed !== ""
                            modelData: cell.modelData.typed
                            picksDraft: false
                            active: cell.modelData.picked === cell.modelData.candidates.length
                            onClicked: ReadingController.pick(cell.modelData.index, cell.modelData.candidates.length)
                        }
                        SecondaryButton {
                            objectName: "reading-more-button"
                            visible: !cell.more && cell.modelData.candidates.length > Math.max(1, cell.modelData.common)
                            anchors.verticalCenter: parent.verticalCenter
                            topPadding: 5
                            bottomPadding: 5
                            leftPadding: 8
                            rightPadding: 8
                            font.pixelSize: 12
                            text: "更多…"
                            onClicked: cell.more = true
                        }
                        ReadingInput {
                            objectName: "reading-typed"
                            anchors.verticalCenter: parent.verticalCenter
                            onTyped: text => ReadingController.type(cell.modelData.index, text)
                        }
                    }
                }
            }
        }

        Text {
            objectName: "reading-error"
            visible: ReadingController.error !== ""
            width: box.contentWidth
            topPadding: 12
            text: ReadingController.error
            color: Theme.dangerText
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }

        ModalActions {
            SecondaryButton {
                objectName: "reading-cancel-button"
                text: "取消"
                onClicked: ReadingController.close()
            }
            PrimaryButton {
                objectName: "reading-save-button"
                text: "保存"
                onClicked: ReadingController.save()
            }
        }
    }
}
