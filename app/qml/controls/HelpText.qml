// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// HelpText { text }: 14px grey help line, 9 above.
Text {
    font.pixelSize: 14
    color: Theme.helpText
    topPadding: 9
    wrapMode: Text.Wrap
}
