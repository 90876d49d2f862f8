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

    MultiLineField {
        objectName: "lyrics-textarea"
        width: panel.contentWidth
        placeholderText: "请输入歌词"
        text: EditorController.lyrics
        onTextChanged: {
            if (text !== EditorController.lyrics)
                EditorController.editLyrics(text)
        }
    }

    HelpText {
        width: panel.contentWidth
        text: "注意：修改歌词后，当前歌曲已有标注都会被清空，避免标注位置错乱。"
    }
}
