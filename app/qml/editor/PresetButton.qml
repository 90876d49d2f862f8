// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Templates as T
import Cantiva

// A preset of the add dialog; `active` while the draft equals its text exactly. Other dialogs
// that offer choices in the same look set `picksDraft` to false and say when it is active.
T.Button {
    id: control
    objectName: "preset-button"

    required property string modelData
    property bool picksDraft: true
    property bool active: picksDraft && EditorController.draft === modelData
    // The height of its row in the preset list (all buttons of a row share it).
    property real rowHeight: 0

    text: modelData
    // Padding 7/11 inside the 1px border.
    leftPadding: 12
    rightPadding: 12
    topPadding: 8
    bottomPadding: 8
    // Whole pixels wide, so the buttons after it stand on whole pixels too (sharp 1px borders).
    implicitWidth: Math.ceil(implicitContentWidth) + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    height: Math.max(implicitHeight, rowHeight)
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: event => { control.clicked(); event.accepted = true; }
    Keys.onEnterPressed: event => { control.clicked(); event.accepted = true; }
    font.pixelSize: 14
    font.weight: active ? Font.Bold : Font.Normal

    onClicked: {
        if (picksDraft)
            EditorController.draft = modelData;
    }

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    contentItem: Text {
        text: control.text
        // The application's font stack; a control's own font would fall back to the platform's.
        font.pixelSize: control.font.pixelSize
        font.weight: control.font.weight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: control.active ? EditorTheme.presetActiveText
                              : control.hovered ? EditorTheme.presetHoverText : EditorTheme.presetText
        Behavior on color { ColorAnimation { duration: EditorTheme.presetTransition } }
    }

    background: Rectangle {
        radius: 7
        color: control.active ? EditorTheme.presetActiveBackground
                              : control.hovered ? EditorTheme.presetHoverBackground : EditorTheme.presetBackground
        border.width: 1
        border.color: control.active ? EditorTheme.presetActiveBorder
                                     : control.hovered ? EditorTheme.presetHoverBorder : EditorTheme.presetBorder
        Behavior on color { ColorAnimation { duration: EditorTheme.presetTransition } }
        Behavior on border.color { ColorAnimation { duration: EditorTheme.presetTransition } }
        KeyboardFocusRing {
            anchors.fill: parent
            boxRadius: 7
            shown: control.visualFocus
        }
    }
}
