pragma Singleton
import QtQuick

// Colours (#RRGGBBAA, read through Theme.css) and sizes of the poster preview dialog; the poster
// itself is painted in C++.
QtObject {
    readonly property string mask: "#0f172ab8"
    readonly property real maskBlur: 8
    readonly property string modalBackground: "#f8fafc"
    readonly property string modalShadow: "#0f172a59"
    readonly property string headerBackground: "#ffffff"
    readonly property string headerBorder: "#e2e8f0"
    readonly property string heading: "#0f172a"
    readonly property string subtitle: "#64748b"
    readonly property string checker: "#94a3b821"

    readonly property int maxModalWidth: 1280
    readonly property int maskPadding: 24
    readonly property int modalRadius: 22
    readonly property int headerHeight: 78
    readonly property int scrollPadding: 32
}
