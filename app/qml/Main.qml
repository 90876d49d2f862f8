import QtQuick
import Cantiva

Window {
    id: root
    objectName: "main"
    width: 1280
    height: 600
    visible: true
    title: "Cantiva"

    Text {
        objectName: "current-song-name"
        anchors.centerIn: parent
        text: AppState.activeSongName
        font.pixelSize: 42
        font.weight: Font.Black
    }
}
