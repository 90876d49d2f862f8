// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

pragma Singleton
import QtQuick
import Cantiva.Colours

// The shared visual language: colours (written #RRGGBBAA, converted once by css()), sizes and
// text sizes of the frame, the panels, the fields, the buttons and the dialog frame.
QtObject {
    id: theme

    // "#rrggbb" or "#rrggbbaa" (opacity last) -> color, by the one parser the painters use too.
    function css(hex: string): color {
        return Colors.css(hex);
    }

    // Page
    readonly property color canvas: css("#f5f7fb")
    readonly property color text: css("#111827")
    readonly property color bodyGradient0: css("#fbfffd")
    readonly property color bodyGradient48: css("#f0fdf4")
    readonly property color bodyGradient100: css("#f8fbff")
    readonly property color bodyRadialGreen: css("#bbf7d04d")
    readonly property color bodyRadialBlue: css("#bfdbfe42")
    readonly property color shellGradient0: css("#fbfffdf5")
    readonly property color shellGradient100: css("#f0fdf4e0")
    readonly property int narrowWidth: 900
    readonly property int minWidth: 320

    // Sidebar
    readonly property int sidebarWidth: 292
    readonly property color sidebarSolid: css("#111827")
    readonly property color sidebarTop: css("#1e293bf5")
    readonly property color sidebarBottom: css("#0f172a")
    readonly property color sidebarBorder: css("#ffffff14")
    readonly property color sidebarText: css("#ffffff")
    readonly property color sidebarLabel: css("#93a4c7")
    readonly property color sidebarScrollbar: css("#ffffff4d")
    readonly property color addSongFrom: css("#6366f1")
    readonly property color addSongTo: css("#3b82f6")
    readonly property color addSongShadow: css("#3b82f642")
    readonly property color addSongShadowHover: css("#3b82f657")

    // Song list items
    readonly property color songHover: css("#ffffff0f")
    readonly property color songActive: css("#6366f138")
    readonly property color songActiveBorder: css("#818cf8b8")
    readonly property color songText: css("#dbe4ff")
    readonly property color songTextActive: css("#ffffff")
    readonly property color dragHandle: css("#ffffff6b")
    readonly property color dragHandleActive: css("#ffffffe6")
    readonly property color dragHandleHover: css("#ffffffc7")
    readonly property color moreButtonText: css("#cbd5e1")
    readonly property color moreButtonHover: css("#ffffff1a")
    readonly property color menuBorder: css("#e5e7eb")
    readonly property color menuShadow: css("#0f172a47")
    readonly property color menuEntryHover: css("#f3f4f6")
    readonly property color dangerText: css("#dc2626")
    readonly property color dangerHover: css("#fef2f2")
    readonly property color inlineInputBorder: css("#93c5fd")
    readonly property int songItemMinHeight: 48
    readonly property real pushButtonTextSize: 13.333

    // Header
    readonly property color headerNameHover: css("#4f46e5")
    readonly property color headerInputLine: css("#4f46e5")
    readonly property color badgeText: css("#475569")
    readonly property color badgeBackground: css("#eef2ff")
    readonly property color badgeBorder: css("#dbeafe")
    readonly property int headerNameSize: 42
    readonly property int headerNameSizeNarrow: 32

    // Panels
    readonly property color panelBorder: css("#e5e7eb")
    readonly property color panelBackground: css("#ffffffeb")
    readonly property color panelShadow: css("#0f172a0f")
    readonly property int panelPadding: 24
    readonly property int panelRadius: 22
    readonly property int panelGap: 24
    readonly property var lyricsEditStops: [[0, css("#ecfdf5f5")], [0.46, css("#dcfce7d1")], [1, css("#ffffffeb")]]
    readonly property var lyricsMarkStops: [[0, css("#eff6fff5")], [0.46, css("#dbeafed1")], [1, css("#ffffffeb")]]
    readonly property var annotationListStops: [[0, css("#fff1e5f5")], [0.55, css("#faf4fff0")], [1, css("#ffffffe6")]]
    readonly property color helpText: css("#6b7280")
    readonly property color emptyText: css("#8b95a5")

    // Fields
    readonly property color fieldBackground: css("#ffffff")
    readonly property color fieldBorder: css("#cbd5e1")
    readonly property color focusBorder: css("#6366f1")
    readonly property color focusRing: css("#6366f124")
    readonly property color placeholder: css("#9ca3af")
    readonly property int fieldTransition: 180
    readonly property real multiLineHeight: 17 * 1.85

    // Buttons
    readonly property color primary: css("#4f46e5")
    readonly property color primaryHover: css("#4338ca")
    readonly property color primaryShadow: css("#4f46e52e")
    readonly property color secondaryText: css("#334155")
    readonly property color secondaryBorder: css("#cbd5e1")
    readonly property color secondaryHover: css("#f8fafc")
    readonly property color secondaryHoverBorder: css("#94a3b8")
    readonly property color dangerBorder: css("#fecaca")
    readonly property color dangerSolid: css("#dc2626")
    readonly property color dangerSolidHover: css("#b91c1c")
    readonly property color white: css("#ffffff")
    readonly property int buttonTransition: 150

    // Dialog frame
    readonly property color maskBackground: css("#0f172a85")
    readonly property real maskBlur: 8
    readonly property color modalBorder: css("#e2e8f0e6")
    readonly property color modalShadow: css("#0f172a47")
    readonly property color closeBorder: css("#e2e8f0")
    readonly property color closeBackground: css("#f8fafc")
    readonly property color closeText: css("#64748b")
    readonly property color closeHoverText: css("#111827")
    readonly property color closeHoverBackground: css("#f1f5f9")
    readonly property color formLabel: css("#334155")
    readonly property color inputTip: css("#8b95a5")
    readonly property color subtleText: css("#64748b")
}
