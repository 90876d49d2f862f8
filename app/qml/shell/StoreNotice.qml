// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// The library store's notice over the top of the main column: a failing write in the danger
// colours, shown until a write succeeds, or the store's return in the badge colours. It takes no
// focus, no keys and no presses: the user keeps typing and clicking while it shows.
Item {
    id: notice
    objectName: "store-notice"

    visible: StoreKeeper.notice !== ""
    implicitHeight: visible ? bar.height : 0

    BoxShadow {
        anchors.fill: bar
        offsetY: 8
        blur: 24
        boxRadius: bar.radius
        color: Theme.panelShadow
    }

    Rectangle {
        id: bar
        objectName: "store-notice-bar"
        width: notice.width
        height: label.implicitHeight + 20
        radius: 14
        color: StoreKeeper.noticeDanger ? Theme.dangerHover : Theme.badgeBackground
        border.width: 1
        border.color: StoreKeeper.noticeDanger ? Theme.dangerBorder : Theme.badgeBorder

        Text {
            id: label
            objectName: "store-notice-text"
            x: 16
            y: 10
            width: bar.width - 32
            text: StoreKeeper.notice
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: StoreKeeper.noticeDanger ? Theme.dangerText : Theme.badgeText
            wrapMode: Text.Wrap
        }
    }
}
