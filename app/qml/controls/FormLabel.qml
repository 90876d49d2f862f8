// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
