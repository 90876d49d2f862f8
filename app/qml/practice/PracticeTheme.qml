// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

pragma Singleton
import QtQuick
import Cantiva.Colours

// The practice transport's values, in the frame's look: the panel's white, border and shadow, the
// indigo accent of the buttons, and its light tint for the line being sung.
QtObject {
    readonly property color barBackground: Colors.css("#ffffffeb")
    readonly property color barBorder: Colors.css("#e5e7eb")
    readonly property color barShadow: Colors.css("#0f172a1f")
    readonly property int barRadius: 18
    readonly property int barPadding: 14
    readonly property color track: Colors.css("#e2e8f0")
    readonly property color trackPlayed: Colors.css("#4f46e5")
    readonly property color loopSpan: Colors.css("#c7d2fe")
    readonly property color handle: Colors.css("#ffffff")
    readonly property color handleBorder: Colors.css("#4f46e5")
    readonly property color timeText: Colors.css("#334155")
    readonly property color labelText: Colors.css("#6b7280")
    readonly property color warningText: Colors.css("#dc2626")
    readonly property color toggledFill: Colors.css("#eef2ff")
    readonly property color toggledEdge: Colors.css("#818cf8")
    readonly property color toggledText: Colors.css("#3730a3")
    // Behind the cells of the line being sung.
    readonly property color currentLineTint: Colors.css("#e0e7ffd9")
    readonly property int currentLineRadius: 12
}
