// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

pragma Singleton
import QtQuick
import Cantiva.Colours

// Colours (written #RRGGBBAA, converted once by Colors.css) and sizes of the poster preview
// dialog; the poster itself is painted in C++.
QtObject {
    readonly property color mask: Colors.css("#0f172ab8")
    readonly property color modalBackground: Colors.css("#f8fafc")
    readonly property color modalShadow: Colors.css("#0f172a59")
    readonly property color headerBackground: Colors.css("#ffffff")
    readonly property color headerBorder: Colors.css("#e2e8f0")
    readonly property color heading: Colors.css("#0f172a")
    readonly property color subtitle: Colors.css("#64748b")
    readonly property color checker: Colors.css("#94a3b821")

    readonly property int maxModalWidth: 1280
    readonly property int modalRadius: 22
    readonly property int headerHeight: 78
    readonly property int scrollPadding: 32
}
