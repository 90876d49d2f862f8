// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// One entry of the annotation list: badge, text and target, with "删除" at the end.
Rectangle {
    id: item
    objectName: "annotation-item"

    required property string annotationId
    required property string badge
    required property string text
    required property string target

    implicitHeight: Math.max(content.height, remove.height) + 28
    color: EditorTheme.itemBackground
    border.width: 1
    border.color: EditorTheme.itemBorder
    radius: 15

    Flow {
        id: content
        x: 14
        y: 14
        width: item.width - 28 - remove.width - 16
        spacing: 8

        Rectangle {
            id: badgeBox
            objectName: "annotation-badge"
            width: badgeText.implicitWidth + 18
            height: badgeText.implicitHeight + 10
            radius: height / 2
            color: EditorTheme.badgeBackground
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: item.badge
                color: EditorTheme.badgeText
                font.pixelSize: 13
                font.weight: Font.Bold
            }
        }
        Text {
            objectName: "annotation-text"
            width: Math.min(implicitWidth, content.width)
            height: Math.max(badgeBox.height, contentHeight)
            verticalAlignment: Text.AlignVCenter
            text: item.text
            textFormat: Text.PlainText
            color: EditorTheme.annotationText
            font.pixelSize: 16
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "annotation-target"
            width: Math.min(implicitWidth, content.width)
            height: Math.max(badgeBox.height, contentHeight)
            verticalAlignment: Text.AlignVCenter
            text: item.target
            textFormat: Text.PlainText
            color: EditorTheme.targetText
            font.pixelSize: 13
            font.italic: false
            wrapMode: Text.Wrap
        }
    }

    DangerButton {
        id: remove
        objectName: "annotation-delete-button"
        x: item.width - 14 - width
        y: 14
        text: "删除"
        onClicked: EditorController.deleteAnnotation(item.annotationId)
    }
}
