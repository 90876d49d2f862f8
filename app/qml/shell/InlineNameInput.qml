// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// The inline name field of a song item: Enter or losing the focus commits, Escape abandons.
OneLineField {
    id: input
    objectName: "inline-name-input"
    gapAbove: 0
    // Padding 4/6 inside the 1px border.
    topPadding: 5
    bottomPadding: 5
    leftPadding: 7
    rightPadding: 7
    boxRadius: 8
    idleBorderColor: Theme.inlineInputBorder
    font.pixelSize: 14
    Keys.onReturnPressed: SongList.commitInlineRename(input.text)
    Keys.onEnterPressed: SongList.commitInlineRename(input.text)
    Keys.onEscapePressed: SongList.cancelInlineRename()
    onActiveFocusChanged: {
        if (!activeFocus)
            SongList.commitInlineRename(input.text);
    }
}
