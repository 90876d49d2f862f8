// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// A secondary button that stays lit while `on` (循环, 停顿, 打点).
SecondaryButton {
    property bool on: false
    fill: on ? PracticeTheme.toggledFill : Theme.white
    edge: on ? PracticeTheme.toggledEdge : Theme.secondaryBorder
    textColor: on ? PracticeTheme.toggledText : Theme.secondaryText
    // A click leaves the keyboard where it was, so Space and the arrows go on working the
    // transport; Tab still reaches the button.
    focusPolicy: Qt.TabFocus
    topPadding: 7
    bottomPadding: 7
    leftPadding: 12
    rightPadding: 12
    font.pixelSize: 13
}
