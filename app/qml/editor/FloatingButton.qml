// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Templates as T
import Cantiva

// A button of the floating menu: white on the dark pill, or the light red danger variant.
T.Button {
    id: control

    property bool danger: false
    readonly property bool lit: control.hovered

    // Padding 7/12 inside the 1px border.
    leftPadding: 13
    rightPadding: 13
    topPadding: 8
    bottomPadding: 8
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    font.pixelSize: 13
    font.weight: Font.DemiBold

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    contentItem: Text {
        text: control.text
        // The application's font stack; a control's own font would fall back to the platform's.
        font.pixelSize: control.font.pixelSize
        font.weight: control.font.weight
        wrapMode: Text.NoWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: control.danger ? (control.lit ? EditorTheme.menuDangerHoverText : EditorTheme.menuDangerText)
                              : EditorTheme.menuButtonText
    }

    background: Rectangle {
        radius: height / 2
        color: !control.lit ? "transparent"
                            : control.danger ? EditorTheme.menuDangerHover : EditorTheme.menuButtonHover
        border.width: 1
        border.color: control.lit ? (control.danger ? EditorTheme.menuDangerHover : EditorTheme.menuButtonHover)
                                  : (control.danger ? EditorTheme.menuDangerBorder : EditorTheme.menuButtonBorder)
    }
}
