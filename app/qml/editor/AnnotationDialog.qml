// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// The add dialog for a mark or a note: the selection, the presets, the field and save/cancel.
ModalMask {
    id: root

    readonly property bool isMark: EditorController.dialogMode === EditorController.AddingMark

    visible: EditorController.dialogMode !== EditorController.Closed

    ModalBox {
        id: box

        ModalHeader {
            title: root.isMark ? "添加标注" : "添加备注"
            onCloseClicked: EditorController.closeAnnotationDialog()
        }

        Item {
            width: box.contentWidth
            height: preview.height + 18

            Rectangle {
                id: preview
                objectName: "selected-preview"
                width: parent.width
                height: Math.max(label.height, chosen.height, count.height) + 26
                radius: 13
                color: EditorTheme.previewBackground
                border.width: 1
                border.color: EditorTheme.previewBorder

                Text {
                    id: label
                    x: 13
                    anchors.verticalCenter: parent.verticalCenter
                    text: "当前选择："
                    font.pixelSize: 16
                    color: EditorTheme.previewLabel
                }
                Text {
                    id: chosen
                    objectName: "selected-text"
                    x: label.x + label.width + 10
                    width: Math.min(implicitWidth, preview.width - x - count.width - 10 - 13)
                    anchors.verticalCenter: parent.verticalCenter
                    text: EditorController.selectedText
                    textFormat: Text.PlainText
                    font.pixelSize: 26
                    font.weight: Font.Bold
                    color: EditorTheme.previewText
                    wrapMode: Text.WrapAnywhere
                }
                Text {
                    id: count
                    objectName: "selected-count"
                    x: preview.width - 13 - width
                    anchors.verticalCenter: parent.verticalCenter
                    text: EditorController.selectedCount + " 个字"
                    font.pixelSize: 16
                    font.italic: false
                    color: EditorTheme.previewCount
                }
            }
        }

        Column {
            objectName: "preset-area"
            width: box.contentWidth
            topPadding: 16
            bottomPadding: 16

            Text {
                objectName: "preset-title"
                width: parent.width
                bottomPadding: 8
                text: root.isMark ? "常用标注" : "常用备注"
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: EditorTheme.presetTitle
            }
            Flow {
                id: presetList
                objectName: "preset-list"
                // Buttons of a row share its height (a glyph from a fallback font makes its
                // button shorter); every row holds a CJK preset, so one height serves all.
                width: parent.width
                spacing: 8
                Repeater {
                    id: presetRepeater
                    model: EditorController.presets
                    delegate: PresetButton {}
                    onItemAdded: presetList.measureRows()
                    onItemRemoved: presetList.measureRows()
                }
                function measureRows() {
                    let tallest = 0;
                    for (let i = 0; i < presetRepeater.count; ++i) {
                        const button = presetRepeater.itemAt(i) as PresetButton;
                        if (button)
                            tallest = Math.max(tallest, button.implicitHeight);
                    }
                    for (let i = 0; i < presetRepeater.count; ++i) {
                        const button = presetRepeater.itemAt(i) as PresetButton;
                        if (button)
                            button.rowHeight = tallest;
                    }
                }
            }
        }

        FormLabel {
            visible: root.isMark
            text: "标注内容"
            OneLineField {
                id: markField
                objectName: "mark-input"

                // The text as last accepted. The limit is the controller's, in UTF-16 units;
                // maximumLength would cut a surrogate pair in half.
                property string accepted: ""

                width: parent.width
                placeholderText: "可以选择上方预设，也可以手动输入"
                text: root.isMark ? EditorController.draft : ""
                onTextChanged: {
                    const drop = EditorController.markOverflow(accepted, text);
                    if (drop.length > 0) {
                        // remove() keeps the binding and moves the caret back with the text.
                        markField.remove(drop[0], drop[1]);
                        return;
                    }
                    accepted = text;
                    if (root.isMark && text !== EditorController.draft)
                        EditorController.draft = text
                }
            }
            InputTip {
                width: parent.width
                text: "标注会显示在所选歌词整体的正上方。"
            }
        }

        FormLabel {
            visible: !root.isMark
            text: "备注内容"
            Item {
                width: parent.width
                height: note.height + 8
                MultiLineField {
                    id: note
                    objectName: "note-textarea"
                    y: 8
                    width: parent.width
                    minHeight: 130
                    placeholderText: "可以选择上方预设，也可以手动输入"
                    text: !root.isMark ? EditorController.draft : ""
                    onTextChanged: {
                        if (!root.isMark && root.visible && text !== EditorController.draft)
                            EditorController.draft = text
                    }
                }
                FocusRing {
                    anchors.fill: note
                    boxRadius: 14
                    shown: note.activeFocus
                }
            }
            InputTip {
                width: parent.width
                text: "备注会显示在所选歌词整体的正下方。"
            }
        }

        ModalActions {
            SecondaryButton {
                objectName: "cancel-button"
                text: "取消"
                onClicked: EditorController.closeAnnotationDialog()
            }
            PrimaryButton {
                objectName: "save-button"
                text: "保存"
                onClicked: EditorController.saveAnnotation()
            }
        }
    }
}
