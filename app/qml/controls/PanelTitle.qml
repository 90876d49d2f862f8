// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// PanelTitle { text }: the level-3 heading of a panel (22px, 14 below it).
Text {
    font.pixelSize: 22
    font.weight: Font.Bold
    font.letterSpacing: -0.03 * 22
    color: Theme.text
    bottomPadding: 14
    wrapMode: Text.Wrap
}
