import QtQuick
import Cantiva

// ModalBox { boxWidth: 620; <children> }: the white dialog, centred in its ModalMask, width
// boxWidth or the whole available width when less; children stack in a column.
Item {
    id: box
    objectName: "modal"
    property real boxWidth: 620
    default property alias content: body.data
    readonly property alias contentWidth: body.width

    width: parent ? Math.min(boxWidth, parent.width) : boxWidth
    height: body.implicitHeight + 48
    anchors.centerIn: parent

    BoxShadow {
        anchors.fill: parent
        offsetY: 30
        blur: 90
        boxRadius: 22
        color: Theme.modalShadow
    }
    Rectangle {
        anchors.fill: parent
        radius: 22
        color: Theme.white
        border.width: 1
        border.color: Theme.modalBorder
    }
    Column {
        id: body
        x: 24
        y: 24
        width: box.width - 48
    }
}
