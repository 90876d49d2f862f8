pragma Singleton
import QtQuick
import Cantiva

// Colours and sizes of the lyrics editor's panels, floating menu, add dialog and annotation list.
QtObject {
    // Board frame
    readonly property color boardSolid: Theme.css("#f8fafc")
    readonly property color boardTop: Theme.css("#f8fafce0")
    readonly property color boardBottom: Theme.css("#ffffffe6")
    readonly property color boardBorder: Theme.css("#e2e8f0")
    readonly property int boardRadius: 18

    // Annotation list
    readonly property color itemBackground: Theme.css("#f8fafc")
    readonly property color itemBorder: Theme.css("#e2e8f0")
    readonly property color badgeText: Theme.css("#ffffff")
    readonly property color badgeBackground: Theme.css("#4f46e5")
    readonly property color annotationText: Theme.css("#111827")
    readonly property color targetText: Theme.css("#64748b")

    // Floating menu
    readonly property color menuBackground: Theme.css("#111827")
    readonly property color menuBorder: Theme.css("#ffffff14")
    readonly property color menuShadow: Theme.css("#0f172a47")
    readonly property color menuButtonText: Theme.css("#ffffff")
    readonly property color menuButtonBorder: Theme.css("#ffffff29")
    readonly property color menuButtonHover: Theme.css("#4f46e5")
    readonly property color menuDangerText: Theme.css("#fecaca")
    readonly property color menuDangerBorder: Theme.css("#f8717173")
    readonly property color menuDangerHover: Theme.css("#dc2626")
    readonly property color menuDangerHoverText: Theme.css("#ffffff")

    // Add dialog
    readonly property color previewBackground: Theme.css("#eef2ff")
    readonly property color previewBorder: Theme.css("#c7d2fe")
    readonly property color previewText: Theme.css("#3730a3")
    readonly property color previewCount: Theme.css("#64748b")
    readonly property color previewLabel: Theme.css("#111827")
    readonly property color presetTitle: Theme.css("#64748b")
    readonly property color presetText: Theme.css("#334155")
    readonly property color presetBackground: Theme.css("#ffffff")
    readonly property color presetBorder: Theme.css("#d7dde8")
    readonly property color presetHoverText: Theme.css("#b45309")
    readonly property color presetHoverBackground: Theme.css("#fff7ed")
    readonly property color presetHoverBorder: Theme.css("#f59e0b")
    readonly property color presetActiveText: Theme.css("#9a3412")
    readonly property color presetActiveBackground: Theme.css("#ffedd5")
    readonly property color presetActiveBorder: Theme.css("#f97316")
    readonly property int presetTransition: 160
}
