// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// The lyrics text area: every change of its content replaces the song's lyrics (and empties its
// annotations and the selection).
Panel {
    id: panel
    objectName: "panel-lyrics-edit"

    property bool narrow: false
    property Item scroller: null

    title: "编辑歌词"
    stops: Theme.lyricsEditStops

    // The field shows the library's lyrics; the controller tells the user's edits from the field
    // taking new lyrics and from layout work on its document.
    Item {
        width: panel.contentWidth
        height: field.height
        MultiLineField {
            id: field
            objectName: "lyrics-textarea"
            width: parent.width
            placeholderText: "请输入歌词"
            libraryUndo: true
            text: EditorController.fieldText
            onTextChanged: EditorController.fieldChanged(field.textDocument)
            Component.onCompleted: EditorController.fieldReady(field.textDocument)
            Connections {
                target: EditorController
                function onCaretRequested(position) { field.cursorPosition = position }
            }
            // The field's text follows the library, so its undo is the library's: the field's own
            // history would bring back text without the annotations the edit removed.
            Keys.onPressed: event => {
                if (event.matches(StandardKey.Undo)) {
                    UndoHistory.undo();
                    event.accepted = true;
                } else if (event.matches(StandardKey.Redo) || UndoHistory.isRedoKey(event.key, event.modifiers)) {
                    UndoHistory.redo();
                    event.accepted = true;
                }
            }
        }
        FocusRing {
            anchors.fill: field
            boxRadius: 14
            shown: field.activeFocus
        }
    }

    HelpText {
        width: panel.contentWidth
        text: "注意：修改歌词后，当前歌曲已有标注都会被清空，避免标注位置错乱。"
    }
}
