import QtQuick
import Cantiva

// Placeholder until the editor lands: an overlay over the whole window.
Item {
    property Item page: null
    visible: false
}
