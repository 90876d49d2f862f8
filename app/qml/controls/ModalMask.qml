// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// ModalMask { anchors.fill: parent; z: 1000; ModalBox { ... } }: the dark mask over the whole
// window (padding 24) that centres its dialog and swallows every press, wheel and hover behind it.
// A dialog of its own look sets `color`; the backdrop is named after the mask.
Rectangle {
    id: mask
    objectName: "modal-mask"
    default property alias content: holder.data
    readonly property real availableWidth: Math.max(0, width - 48)

    color: Theme.maskBackground

    // Nothing behind the mask takes the keyboard either: the focus moves into the mask when it
    // opens (unless the dialog placed it), Tab and Shift+Tab go round the dialog's controls, and
    // the focus goes back to the control that had it when the mask closes.
    property Item focusBefore: null
    function holds(item: Item): bool {
        for (let i = item; i; i = i.parent)
            if (i === mask)
                return true;
        return false;
    }
    // The next control inside the mask after `from` in the focus chain, going round.
    function moveFocus(from, forward) {
        let next = from.nextItemInFocusChain(forward);
        for (let n = 0; next && !holds(next) && n < 5000; ++n)
            next = next.nextItemInFocusChain(forward);
        if (next && holds(next))
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
    }
    function takeFocus() {
        if (mask.visible && !holds(mask.Window.activeFocusItem))
            mask.forceActiveFocus();
    }
    property Item lastInside: null
    property bool sendingBack: false
    // Controls take Tab themselves; when the focus leaves the dialog it is sent round to the
    // dialog's other end (a press behind the mask that moved it returns it to the last control).
    Connections {
        target: mask.Window.window
        function onActiveFocusItemChanged() {
            const focused = mask.Window.activeFocusItem;
            if (!focused)
                return;
            if (!mask.visible) {
                // Remembered while closed: a dialog may place its focus before it shows.
                if (!mask.holds(focused))
                    mask.focusBefore = focused;
                return;
            }
            if (mask.holds(focused)) {
                mask.lastInside = focused;
                return;
            }
            if (mask.sendingBack)
                return;
            const from = mask.lastInside ?? mask;
            // The way the focus went: to the control's neighbour in the chain, or off an end.
            const forward = focused === from.nextItemInFocusChain(true) ? true
                : focused === from.nextItemInFocusChain(false) ? false
                : !mask.holds(from.nextItemInFocusChain(true)) || from === mask;
            const keep = from !== mask && mask.holds(from.nextItemInFocusChain(true))
                && mask.holds(from.nextItemInFocusChain(false));
            // Sent back once Qt has finished moving the focus: a move made inside its move is undone.
            mask.sendingBack = true;
            Qt.callLater(() => {
                mask.sendingBack = false;
                if (!mask.visible || mask.holds(mask.Window.activeFocusItem))
                    return;
                if (keep)
                    from.forceActiveFocus(); // not a step off either end: keep it where it was
                else
                    mask.moveFocus(from, forward);
            });
        }
    }
    Timer {
        id: focusLater
        interval: 0
        onTriggered: mask.takeFocus()
    }
    // A key that no control took steps from the focused control (from the mask itself when it
    // holds the focus).
    function focusedInside(): Item {
        const focused = mask.Window.activeFocusItem;
        return focused && mask.holds(focused) ? focused : mask;
    }
    Keys.onTabPressed: event => { mask.moveFocus(mask.focusedInside(), true); event.accepted = true; }
    Keys.onBacktabPressed: event => { mask.moveFocus(mask.focusedInside(), false); event.accepted = true; }
    // Made when it first opens (LateDialog): it starts as if it had just opened.
    Component.onCompleted: {
        if (visible) {
            lastInside = null;
            focusLater.start();
        }
    }
    onVisibleChanged: {
        if (visible) {
            lastInside = null;
            focusLater.start(); // after the dialog has placed the focus itself
        } else {
            // Back to the button that opened it; a text field is left alone, so that keys typed
            // after the dialog cannot change lyrics or names unasked.
            const back = focusBefore;
            if (back && back.visible && !(back instanceof TextInput) && !(back instanceof TextEdit))
                back.forceActiveFocus();
        }
    }

    // The page behind the mask, blurred, and blurred afresh when what it shows changes.
    BackdropBlur {
        id: backdrop
        objectName: mask.objectName + "-backdrop"
        z: -1
        anchors.fill: parent
        radius: Theme.maskBlur
    }
    Connections {
        target: AppState
        enabled: mask.visible
        function onLibraryChanged() { backdrop.refresh() }
        function onActiveSongChanged() { backdrop.refresh() }
        function onSelectionChanged() { backdrop.refresh() }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    Item {
        id: holder
        anchors.fill: parent
        anchors.margins: 24
    }
}
