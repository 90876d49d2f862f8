import QtQuick
import Cantiva

// FormLabel { text; gapAbove (0, or 18 for form-label-gap); <field> }: a bold label with its field below.
Column {
    id: label
    objectName: "form-label"
    property string text: ""
    property real gapAbove: 0

    width: parent ? parent.width : implicitWidth
    topPadding: gapAbove

    Text {
        text: label.text
        font.pixelSize: 16
        font.weight: Font.Bold
        color: Theme.formLabel
        width: label.width
        wrapMode: Text.Wrap
    }
}
