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
            spacing: 12
            boundsBehavior: Flickable.StopAtBounds
            model: ReadingController.rows
            delegate: Flow {
                id: row
                objectName: "reading-row"
                required property var cells
                width: rowList.width
                spacing: 18
                Repeater {
                    model: row.cells
                    delegate: Row {
                        id: cell
                        objectName: "reading-cell"
                        required property var modelData
                        spacing: 8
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
                                picksDraft: false
                                active: candidate.index === cell.modelData.picked
                                onClicked: ReadingController.pick(cell.modelData.index, candidate.index)
                            }
                        }
                    }
                }
            }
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
