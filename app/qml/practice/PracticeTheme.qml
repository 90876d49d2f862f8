// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

pragma Singleton
import QtQuick
import Cantiva

// The practice transport's values, in the frame's look: the panel's white, border and shadow, the
// indigo accent of the buttons, and its light tint for the line being sung.
QtObject {
    readonly property color barBackground: Theme.css("#ffffffeb")
    readonly property color barBorder: Theme.css("#e5e7eb")
    readonly property color barShadow: Theme.css("#0f172a1f")
    readonly property int barRadius: 18
    readonly property int barPadding: 14
    readonly property color track: Theme.css("#e2e8f0")
    readonly property color trackPlayed: Theme.css("#4f46e5")
    readonly property color loopSpan: Theme.css("#c7d2fe")
    readonly property color handle: Theme.css("#ffffff")
    readonly property color handleBorder: Theme.css("#4f46e5")
    readonly property color timeText: Theme.css("#334155")
    readonly property color labelText: Theme.css("#6b7280")
    readonly property color warningText: Theme.css("#dc2626")
    readonly property color toggledFill: Theme.css("#eef2ff")
    readonly property color toggledEdge: Theme.css("#818cf8")
    readonly property color toggledText: Theme.css("#3730a3")
    // Behind the cells of the line being sung.
    readonly property color currentLineTint: Theme.css("#e0e7ffd9")
    readonly property int currentLineRadius: 12
    // The sung pitch: its grid, and the curve in tune, flat and sharp.
    readonly property color pitchBackground: Theme.css("#f8fafc")
    readonly property color pitchLine: Theme.css("#e2e8f0")
    readonly property color pitchOctaveLine: Theme.css("#cbd5e1")
    readonly property color pitchLabel: Theme.css("#6b7280")
    readonly property color pitchInTune: Theme.css("#4f46e5")
    readonly property color pitchFlat: Theme.css("#dc2626")
    readonly property color pitchSharp: Theme.css("#d97706")
    readonly property color pitchMarker: Theme.css("#94a3b8")
    readonly property color pitchPlayhead: Theme.css("#334155")
}
