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
    property Item page: null

    title: "编辑歌词"
    stops: Theme.lyricsEditStops

    // Only the user's edits change the lyrics: putting a song's lyrics into the field (start,
    // another song, another program's lyrics) is not an edit.
    MultiLineField {
        id: field
        objectName: "lyrics-textarea"
        property bool showing: false
        property string shownText: "" // the lyrics the field held after the last show or edit
        function show() {
            showing = true;
            text = EditorController.fieldText();
            shownText = EditorController.lyricsOf(field.textDocument);
            showing = false;
        }
        width: panel.contentWidth
        placeholderText: "请输入歌词"
        libraryUndo: true
        Component.onCompleted: show()
        // Layout work on the document also reports a text change: only a real change is an edit.
        onTextChanged: {
            if (showing)
                return;
            const typed = EditorController.lyricsOf(field.textDocument);
            if (typed === shownText)
                return;
            shownText = typed;
            EditorController.editLyrics(typed);
        }
        Connections {
            target: EditorController
            function onLyricsReplaced() { field.show() }
            function onCaretRequested(position) { field.cursorPosition = position }
        }
        // The field's text follows the library, so its undo is the library's: the field's own
        // history would bring back text without the annotations the edit removed.
        Keys.onPressed: event => {
            if (event.matches(StandardKey.Undo)) {
                AppState.undo();
                event.accepted = true;
            } else if (event.matches(StandardKey.Redo)) {
                AppState.redo();
                event.accepted = true;
            }
        }
    }

    HelpText {
        width: panel.contentWidth
        text: "注意：修改歌词后，当前歌曲已有标注都会被清空，避免标注位置错乱。"
    }
}
