// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// InputTip { text }: the small grey tip under a field, 8 above.
Text {
    objectName: "input-tip"
    font.pixelSize: 13
    font.weight: Font.Normal
    color: Theme.inputTip
    topPadding: 8
    wrapMode: Text.Wrap
}
