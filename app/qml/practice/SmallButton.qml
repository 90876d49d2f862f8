// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// The transport's compact secondary button.
SecondaryButton {
    // A click leaves the keyboard where it was, so Space and the arrows go on working the
    // transport; Tab still reaches the button.
    focusPolicy: Qt.TabFocus
    topPadding: 7
    bottomPadding: 7
    leftPadding: 12
    rightPadding: 12
    font.pixelSize: 13
}
