// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// The short field after a character's readings, for a reading the tables lack: Enter (or leaving
// the field) hands its text over (typed()); the dialog checks it.
Rectangle {
    id: field

    signal typed(string text)

    width: 72
    height: 32
    radius: 9
    color: Theme.white
    border.width: 1
    border.color: input.activeFocus ? Theme.focusBorder : Theme.fieldBorder

    TextInput {
        id: input
        objectName: "reading-typed-input"
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        verticalAlignment: TextInput.AlignVCenter
        clip: true
        font.pixelSize: 13
        color: Theme.text
        selectByMouse: true
        maximumLength: 12
        onAccepted: field.typed(text)
        onActiveFocusChanged: if (!activeFocus && text !== "") field.typed(text)
        Text {
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            visible: input.text === "" && !input.activeFocus
            text: "输入"
            font.pixelSize: 13
            color: Theme.emptyText
        }
    }
}
