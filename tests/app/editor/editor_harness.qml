// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// The editor's panels and overlays in a frame shaped like the main window: a sidebar on the
// left and the scrolling page on the right.
Window {
    width: 1400
    height: 900
    visible: true

    Rectangle {
        objectName: "sidebar"
        width: 292
        height: parent.height
        color: "#111827"
    }

    Flickable {
        id: page
        objectName: "page"
        x: 292
        width: parent.width - 292
        height: parent.height
        contentWidth: width
        contentHeight: column.y + column.height + 70

        Column {
            id: column
            x: 38
            y: 34
            width: page.width - 76
            spacing: 24
            LyricsEditPanel { width: column.width; scroller: page }
            LyricsBoardPanel { width: column.width; scroller: page }
            AnnotationListPanel { width: column.width; scroller: page }
        }
    }

    FloatingMenu { scroller: page }
    AnnotationDialog {}
    ReadingDialog {}
}
