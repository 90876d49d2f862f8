import QtQuick
import Cantiva

// ModalMask { anchors.fill: parent; z: 1000; ModalBox { ... } }: the dark mask over the whole
// window (padding 24) that centres its dialog and swallows every press, wheel and hover behind it.
// A dialog of its own look sets `color`; the backdrop is named after the mask.
Rectangle {
    id: mask
    objectName: "modal-mask"
    default property alias content: holder.data
    readonly property real availableWidth: Math.max(0, width - 48)

    color: Theme.maskBackground

    // The page behind the mask, blurred.
    BackdropBlur {
        objectName: mask.objectName + "-backdrop"
        z: -1
        anchors.fill: parent
        radius: Theme.maskBlur
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    Item {
        id: holder
        anchors.fill: parent
        anchors.margins: 24
    }
}
