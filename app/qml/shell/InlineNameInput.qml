import QtQuick
import Cantiva

// The inline name field of a song item: Enter or losing the focus commits, Escape abandons.
OneLineField {
    id: input
    objectName: "inline-name-input"
    gapAbove: 0
    topPadding: 4
    bottomPadding: 4
    leftPadding: 6
    rightPadding: 6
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
