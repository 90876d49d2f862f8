// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// BoxShadow { anchors.fill: box; offsetY; blur; color; boxRadius }: a CSS-like outer shadow; place it before the box.
Item {
    id: shadow
    property real offsetY: 0
    property real blur: 0
    property real boxRadius: 0
    property color color: "transparent"

    ShadowPainter {
        x: -shadow.blur
        y: -shadow.blur + shadow.offsetY
        width: shadow.width + 2 * shadow.blur
        height: shadow.height + 2 * shadow.blur
        blur: shadow.blur
        boxRadius: shadow.boxRadius
        color: shadow.color
    }
}
