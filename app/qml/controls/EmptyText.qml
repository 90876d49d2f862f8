// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// EmptyText { text }: the grey text of an empty list or board.
Text {
    font.pixelSize: 16
    color: Theme.emptyText
    wrapMode: Text.Wrap
}
