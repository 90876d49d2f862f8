// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Templates as T
import Cantiva

// MultiLineField { text; placeholderText; minHeight (170) }: the multi-line field (17px with lines
// 1.85 em high, padding 15, radius 14, focus ring); the user can drag its bottom-right corner to
// resize it vertically. It keeps its height whatever the text and scrolls the text inside. The
// field clips its text, so its focus ring (outside it) is drawn beside it: put the field in an
// Item with a FocusRing { anchors.fill: field; boxRadius: 14; shown: field.activeFocus }.
T.TextArea {
    id: control

    property real minHeight: 170
    property real userHeight: 0
    // How far the text is scrolled up inside the field.
    property real scrollY: 0
    readonly property real maxScrollY: Math.max(0, contentHeight + 32 - height)

    // Padding 15 inside the 1px border.
    padding: 16
    // Qt's fixed-height lines put the baseline lower than CSS does; the text moves up by the
    // difference so each line's glyphs sit where a browser draws them. Scrolling moves it further.
    topPadding: 16 - lines.baselineShift - scrollY
    bottomPadding: 16 + lines.baselineShift
    implicitWidth: 200
    implicitHeight: Math.max(minHeight, userHeight)
    clip: true
    font.pixelSize: 17
    color: Theme.text
    wrapMode: TextEdit.Wrap
    selectByMouse: true
    selectionColor: Theme.focusBorder
    selectedTextColor: Theme.white
    placeholderTextColor: Theme.placeholder
    activeFocusOnTab: true
    // Tab moves the focus on, as in a page's text area; it never types a tab character.
    Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
    Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)

    onMaxScrollYChanged: scrollY = Math.min(scrollY, maxScrollY)
    // The caret stays in view as it moves, as a browser's text area scrolls to it.
    onCursorRectangleChanged: {
        if (!activeFocus)
            return;
        if (cursorRectangle.y < 0)
            scrollY = Math.max(0, scrollY + cursorRectangle.y);
        else if (cursorRectangle.y + cursorRectangle.height > height)
            scrollY = Math.min(maxScrollY, scrollY + cursorRectangle.y + cursorRectangle.height - height + 16);
    }

    WheelHandler {
        target: null
        enabled: control.maxScrollY > 0
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: event => {
            const step = event.pixelDelta.y !== 0 ? event.pixelDelta.y : event.angleDelta.y / 120 * 3 * Theme.multiLineHeight;
            control.scrollY = Math.max(0, Math.min(control.maxScrollY, control.scrollY - step));
        }
    }

    // Set where the field's text follows the library: its menu's 撤销/重做 are the library's.
    property bool libraryUndo: false
    TextMenuTap {
        field: control
        menu: contextMenu
    }
    TextContextMenu {
        id: contextMenu
        field: control
        libraryUndo: control.libraryUndo
    }

    // Only the lines in view are laid out while the text is at the top; all once it is scrolled.
    LinesInView {
        field: control
    }

    FixedLineHeight {
        id: lines
        document: control.textDocument
        lineHeight: Theme.multiLineHeight
        font: control.font
    }

    Text {
        id: placeholder
        objectName: "placeholder"
        x: control.leftPadding
        y: 16 + lines.baseline - placeholder.baselineOffset
        width: control.width - control.leftPadding - control.rightPadding
        text: control.placeholderText
        font: control.font
        color: control.placeholderTextColor
        lineHeightMode: Text.FixedHeight
        lineHeight: Theme.multiLineHeight
        wrapMode: Text.Wrap
        visible: control.length === 0 && control.preeditText === ""
    }

    background: Rectangle {
        radius: 14
        color: Theme.fieldBackground
        border.width: 1
        border.color: control.activeFocus ? Theme.focusBorder : Theme.fieldBorder
        Behavior on border.color { ColorAnimation { duration: Theme.fieldTransition } }
    }

    // The vertical resize grip.
    MouseArea {
        id: grip
        property real startHeight: 0
        property real startY: 0
        width: 16
        height: 16
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        cursorShape: Qt.SizeVerCursor
        onPressed: mouse => {
            startHeight = control.height;
            startY = mapToItem(null, mouse.x, mouse.y).y;
        }
        onPositionChanged: mouse => {
            if (pressed)
                control.userHeight = Math.max(control.minHeight, startHeight + mapToItem(null, mouse.x, mouse.y).y - startY);
        }
        Canvas {
            anchors.fill: parent
            onPaint: {
                const ctx = getContext("2d");
                ctx.strokeStyle = Theme.fieldBorder;
                ctx.lineWidth = 1;
                ctx.beginPath();
                ctx.moveTo(width - 4, height - 11); ctx.lineTo(width - 11, height - 4);
                ctx.moveTo(width - 4, height - 7); ctx.lineTo(width - 7, height - 4);
                ctx.stroke();
            }
        }
    }
}
