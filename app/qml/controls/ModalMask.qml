// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Templates as T
import Cantiva

// ModalMask { visible: <when open>; ModalBox { ... } }: a modal popup over the whole window, the
// dark mask (padding 24) centring its dialog with the page behind it blurred. Being modal, it
// keeps every press, wheel turn and hover from what lies behind, and Tab and Shift+Tab go round
// the dialog's controls. A press on the mask does nothing and no key closes it: each dialog says
// what closes it. A dialog of its own look sets `color` and `maskName` (the mask's objectName;
// the backdrop is named after it).
T.Popup {
    id: popup
    property string maskName: "modal-mask"
    property color color: Theme.maskBackground
    default property alias content: holder.data
    // What had the keyboard before the dialog opened: the focus goes back to it on closing.
    property Item focusBefore: null
    // From the opening until the focus has gone back: meanwhile focus moves are the dialog's own.
    property bool shown: false

    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    z: 1000
    modal: true
    dim: false
    focus: true
    closePolicy: T.Popup.NoAutoClose

    Component.onCompleted: OpenPopups.watch(popup)
    // Remembered while closed, as a dialog may place its focus before it shows.
    Connections {
        target: mask.Window.window
        enabled: !popup.shown
        function onActiveFocusItemChanged() { popup.rememberFocus() }
    }
    function rememberFocus() {
        const focused = mask.Window.activeFocusItem;
        if (focused && !holds(focused))
            focusBefore = focused;
    }
    onAboutToShow: {
        rememberFocus();
        shown = true;
    }
    // Back to the button that opened it; a text field is left alone, so that keys typed after the
    // dialog cannot change lyrics or names unasked.
    onClosed: {
        const back = focusBefore;
        if (back && back.visible && !(back instanceof TextInput) && !(back instanceof TextEdit))
            back.forceActiveFocus();
        shown = false;
    }
    function holds(item: Item): bool {
        for (let i = item; i; i = i.parent)
            if (i === mask)
                return true;
        return false;
    }

    background: null
    Rectangle {
        id: mask
        anchors.fill: parent
        objectName: popup.maskName
        color: popup.color

        // The page behind the mask, blurred, and blurred afresh when what it shows changes.
        BackdropBlur {
            id: backdrop
            objectName: popup.maskName + "-backdrop"
            z: -1
            anchors.fill: parent
            radius: Theme.maskBlur
        }
        Connections {
            target: AppState
            enabled: popup.visible
            function onLibraryChanged() { backdrop.refresh() }
            function onActiveSongChanged() { backdrop.refresh() }
            function onSelectionChanged() { backdrop.refresh() }
        }

        Item {
            id: holder
            anchors.fill: parent
            anchors.margins: 24
        }
    }
}
