import QtQuick
import Cantiva

// EmptyText { text }: the grey text of an empty list or board.
Text {
    font.pixelSize: 16
    color: Theme.emptyText
    wrapMode: Text.Wrap
}
