// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic
import Cantiva

// The header of the main column: the active song's name (double-click to rename it here) and
// its badges. Wide, the title row is centred on a header of at least 82; narrow, it is in the flow.
Item {
    id: header
    objectName: "main-header"

    property bool narrow: false
    property real windowWidth: 0

    readonly property bool renaming: SongList.headerRenameSongId !== "" && SongList.headerRenameSongId === AppState.activeSongId
    readonly property int nameSize: narrow ? Theme.headerNameSizeNarrow : Theme.headerNameSize

    implicitHeight: narrow ? titleRow.implicitHeight : 82

    // Each rename starts from the stored name, with the keyboard focus in the field.
    onRenamingChanged: {
        if (renaming) {
            input.text = AppState.activeSongName;
            input.forceActiveFocus();
        }
    }

    FontMetrics {
        id: bodyMetrics
        font.family: nameText.font.family
        font.pixelSize: header.nameSize
        font.weight: Font.Black
    }

    Column {
        id: titleRow
        objectName: "current-song-title-row"
        anchors.horizontalCenter: parent.horizontalCenter
        y: header.narrow ? 0 : (header.height - height) / 2
        width: header.narrow ? header.width : Math.max(nameText.implicitWidth, badges.implicitWidth, header.renaming ? input.width : 0)
        spacing: 12

        Text {
            id: nameText
            objectName: "current-song-name"
            visible: !header.renaming
            anchors.horizontalCenter: parent.horizontalCenter
            width: header.narrow ? titleRow.width : implicitWidth
            text: AppState.activeSongName
            font.pixelSize: header.nameSize
            font.weight: Font.Black
            font.letterSpacing: -0.04 * header.nameSize
            lineHeight: 1.2 * header.nameSize
            lineHeightMode: Text.FixedHeight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: header.narrow ? Text.Wrap : Text.NoWrap
            color: nameMouse.containsMouse ? Theme.headerNameHover : Theme.text
            // Fixed-height lines put the baseline at the ascent of the tallest font in the line
            // (a CJK fallback reaches far higher than the body font); the glyphs move up so the
            // baseline sits where the body font's metrics put it in a 1.2 em line.
            transform: Translate {
                y: (1.2 * header.nameSize - bodyMetrics.height) / 2 + bodyMetrics.ascent - nameText.baselineOffset
            }

            MouseArea {
                id: nameMouse
                // A press hides the tool tip until the pointer leaves and comes back.
                property bool tipDismissed: false
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onPressed: tipDismissed = true
                onContainsMouseChanged: if (!containsMouse) tipDismissed = false
                onDoubleClicked: SongList.startHeaderRename()
            }
            ToolTip.visible: nameMouse.containsMouse && !nameMouse.tipDismissed && nameText.visible
            ToolTip.delay: 500
            ToolTip.text: "双击修改歌名"
        }

        T.TextField {
            id: input
            objectName: "current-song-name-input"
            visible: header.renaming
            anchors.horizontalCenter: parent.horizontalCenter
            width: header.narrow ? header.width : Math.min(560, 0.72 * header.windowWidth)
            leftPadding: 12
            rightPadding: 12
            // The line is 1.2 em high below a padding of 4, its baseline where the body font's
            // metrics put it. A CJK fallback font makes the field's own line taller than that;
            // its text box then reaches above and below the 1.2 em line, so no glyph is cut off
            // and the field has no reason to scroll its text.
            topPadding: 4 + (1.2 * header.nameSize - bodyMetrics.height) / 2 + bodyMetrics.ascent - probe.baselineOffset
            bottomPadding: implicitHeight - topPadding - probe.contentHeight
            implicitHeight: 1.2 * header.nameSize + 4 + 8 + 3
            font.pixelSize: header.nameSize
            font.weight: Font.Black
            font.letterSpacing: -0.04 * header.nameSize
            color: Theme.text
            horizontalAlignment: TextInput.AlignHCenter
            verticalAlignment: TextInput.AlignTop
            selectByMouse: true
            selectionColor: Theme.focusBorder
            selectedTextColor: Theme.white
            // The name laid out as the field lays it out, for its line's ascent and height.
            TextInput {
                id: probe
                visible: false
                text: input.text
                font: input.font
            }

            background: Item {
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 3
                    color: Theme.headerInputLine
                }
            }
            Keys.onReturnPressed: SongList.commitHeaderRename(input.text)
            Keys.onEnterPressed: SongList.commitHeaderRename(input.text)
            Keys.onEscapePressed: SongList.cancelHeaderRename()
            onActiveFocusChanged: {
                if (!activeFocus)
                    SongList.commitHeaderRename(input.text);
            }
        }

        Row {
            id: badges
            objectName: "current-song-badges"
            anchors.horizontalCenter: parent.horizontalCenter
            // Without badges the row still takes its gap and the 8 above it, as an empty block
            // does; a column skips a positioned item that is 0 wide, so it is never narrower than 1.
            width: Math.max(1, implicitWidth)
            topPadding: 8
            spacing: 8

            component Badge: Rectangle {
                property alias text: label.text
                width: label.implicitWidth + 18 + 2
                // One line of the body font; the emoji and CJK fallbacks are taller.
                height: Math.ceil(lineMetrics.height) + 10 + 2
                radius: 999
                color: Theme.badgeBackground
                border.width: 1
                border.color: Theme.badgeBorder
                Text {
                    id: label
                    anchors.centerIn: parent
                    font.pixelSize: 13
                    color: Theme.badgeText
                }
                FontMetrics {
                    id: lineMetrics
                    font.family: label.font.family
                    font.pixelSize: 13
                }
            }

            Badge {
                objectName: "badge-pinned"
                visible: SongList.activeIsPinned
                text: "📌 置顶"
            }
            Badge {
                objectName: "badge-favorite"
                visible: SongList.activeIsFavorite
                text: "⭐ 收藏"
            }
        }
    }
}
