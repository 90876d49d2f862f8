// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// ModalHeader { title; onCloseClicked }: the dialog's heading (23px) with the "×" button at the
// end, 20 above the dialog's body.
Item {
    id: header
    objectName: "modal-header"
    property string title: ""
    signal closeClicked

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(heading.implicitHeight, close.height) + 20

    Text {
        id: heading
        objectName: "modal-title"
        anchors.left: parent.left
        anchors.right: close.left
        anchors.rightMargin: 16
        anchors.verticalCenter: close.verticalCenter
        text: header.title
        font.pixelSize: 23
        font.weight: Font.Bold
        font.letterSpacing: -0.03 * 23
        color: Theme.text
        wrapMode: Text.Wrap
    }
    CloseButton {
        id: close
        anchors.right: parent.right
        y: Math.max(0, (heading.implicitHeight - height) / 2)
        onClicked: header.closeClicked()
    }
}
