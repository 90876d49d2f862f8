// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// TextMenuTap { field: control; menu: contextMenu }: a right-click on a text field opens its menu
// on the selection as it was: the press never moves the caret.
TapHandler {
    id: tap
    // A TextField or TextArea.
    required property var field
    required property TextContextMenu menu
    property int keptStart: 0
    property int keptEnd: 0
    acceptedButtons: Qt.RightButton
    onPressedChanged: {
        if (pressed) {
            keptStart = field.selectionStart;
            keptEnd = field.selectionEnd;
        }
    }
    onTapped: eventPoint => {
        field.forceActiveFocus();
        if (keptStart !== keptEnd)
            field.select(keptStart, keptEnd);
        menu.openAt(eventPoint.position.x, eventPoint.position.y);
    }
}
