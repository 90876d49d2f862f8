// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// ModalActions { SecondaryButton {...} PrimaryButton {...} }: the dialog's buttons, aligned to the end, gap 12, 24 above.
Item {
    id: actions
    objectName: "modal-actions"
    default property alias content: row.data

    width: parent ? parent.width : implicitWidth
    implicitHeight: row.height + 24

    Row {
        id: row
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        spacing: 12
    }
}
