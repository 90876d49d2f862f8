// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls.Basic
import Cantiva

// TextContextMenu { field: control }: the usual right-click menu of a text field — 撤销, 重做,
// 剪切, 复制, 粘贴, 全选 — in the song menu's look. A field whose undo is the library's sets
// `libraryUndo`, and the menu's 撤销/重做 take the library's steps.
Menu {
    id: menu
    objectName: "text-context-menu"
    // A TextField or TextArea: both have the editing API the entries call.
    required property var field
    property bool libraryUndo: false
    readonly property bool editable: !field.readOnly

    function openAt(x: real, y: real) {
        popup(field, x, y);
    }

    // The field has the keyboard back before an entry acts, as after a key.
    function act(step: var) {
        field.forceActiveFocus();
        step();
    }

    // Closed with Escape (or by an entry), the keyboard goes back to the field, unless the press
    // that closed the menu gave it to something else. Looked at once the closing is over.
    onClosed: focusBack.restart()
    property Timer focusBack: Timer {
        interval: 0
        onTriggered: {
            const focused = menu.field.Window.activeFocusItem;
            if (!focused || focused === menu.field.Window.contentItem)
                menu.field.forceActiveFocus();
        }
    }

    padding: 6
    background: Rectangle {
        implicitWidth: 150
        radius: 12
        color: Theme.white
        border.width: 1
        border.color: Theme.menuBorder
    }
    delegate: MenuItem {
        id: item
        leftPadding: 10
        rightPadding: 10
        topPadding: 9
        bottomPadding: 9
        font.pixelSize: Theme.pushButtonTextSize
        contentItem: Text {
            text: item.text
            font: item.font
            color: item.enabled ? Theme.text : Theme.placeholder
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 9
            color: item.highlighted && item.enabled ? Theme.menuEntryHover : "transparent"
        }
    }

    Action {
        text: "撤销"
        enabled: menu.libraryUndo ? UndoHistory.canUndo : menu.field.canUndo
        onTriggered: menu.libraryUndo ? menu.act(() => UndoHistory.undo()) : menu.act(() => menu.field.undo())
    }
    Action {
        text: "重做"
        enabled: menu.libraryUndo ? UndoHistory.canRedo : menu.field.canRedo
        onTriggered: menu.libraryUndo ? menu.act(() => UndoHistory.redo()) : menu.act(() => menu.field.redo())
    }
    MenuSeparator {
        contentItem: Rectangle { implicitHeight: 1; color: Theme.menuBorder }
    }
    Action {
        text: "剪切"
        enabled: menu.editable && menu.field.selectedText !== ""
        onTriggered: menu.act(() => menu.field.cut())
    }
    Action {
        text: "复制"
        enabled: menu.field.selectedText !== ""
        onTriggered: menu.act(() => menu.field.copy())
    }
    Action {
        text: "粘贴"
        enabled: menu.editable && menu.field.canPaste
        onTriggered: menu.act(() => menu.field.paste())
    }
    Action {
        text: "全选"
        enabled: menu.field.length > 0
        onTriggered: menu.act(() => menu.field.selectAll())
    }
}
