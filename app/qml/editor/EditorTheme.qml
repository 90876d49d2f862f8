// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

pragma Singleton
import QtQuick
import Cantiva.Colours

// Colours and sizes of the lyrics editor's panels, floating menu, add dialog and annotation list.
QtObject {
    // Board frame
    readonly property color boardSolid: Colors.css("#f8fafc")
    readonly property color boardTop: Colors.css("#f8fafce0")
    readonly property color boardBottom: Colors.css("#ffffffe6")
    readonly property color boardBorder: Colors.css("#e2e8f0")
    readonly property int boardRadius: 18

    // Annotation list
    readonly property color itemBackground: Colors.css("#f8fafc")
    readonly property color itemBorder: Colors.css("#e2e8f0")
    readonly property color badgeText: Colors.css("#ffffff")
    readonly property color badgeBackground: Colors.css("#4f46e5")
    readonly property color annotationText: Colors.css("#111827")
    readonly property color targetText: Colors.css("#64748b")

    // Floating menu
    readonly property color menuBackground: Colors.css("#111827")
    readonly property color menuBorder: Colors.css("#ffffff14")
    readonly property color menuShadow: Colors.css("#0f172a47")
    readonly property color menuButtonText: Colors.css("#ffffff")
    readonly property color menuButtonBorder: Colors.css("#ffffff29")
    readonly property color menuButtonHover: Colors.css("#4f46e5")
    readonly property color menuDangerText: Colors.css("#fecaca")
    readonly property color menuDangerBorder: Colors.css("#f8717173")
    readonly property color menuDangerHover: Colors.css("#dc2626")
    readonly property color menuDangerHoverText: Colors.css("#ffffff")

    // Add dialog
    readonly property color previewBackground: Colors.css("#eef2ff")
    readonly property color previewBorder: Colors.css("#c7d2fe")
    readonly property color previewText: Colors.css("#3730a3")
    readonly property color previewCount: Colors.css("#64748b")
    readonly property color previewLabel: Colors.css("#111827")
    readonly property color presetTitle: Colors.css("#64748b")
    readonly property color presetText: Colors.css("#334155")
    readonly property color presetBackground: Colors.css("#ffffff")
    readonly property color presetBorder: Colors.css("#d7dde8")
    readonly property color presetHoverText: Colors.css("#b45309")
    readonly property color presetHoverBackground: Colors.css("#fff7ed")
    readonly property color presetHoverBorder: Colors.css("#f59e0b")
    readonly property color presetActiveText: Colors.css("#9a3412")
    readonly property color presetActiveBackground: Colors.css("#ffedd5")
    readonly property color presetActiveBorder: Colors.css("#f97316")
    readonly property int presetTransition: 160
}
