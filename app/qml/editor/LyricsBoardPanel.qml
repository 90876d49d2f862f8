import QtQuick
import Cantiva

// Placeholder until the editor lands: a panel of the main column.
Item {
    property bool narrow: false
    property Item page: null
    implicitHeight: 0
}
