// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick

// LateDialog { shown: <when it is open>; sourceComponent: SomeDialog {} }: a dialog made the first
// time it opens and kept from then on, so that the window's first frame does not wait for dialogs
// the user may never open. Its mask sends the focus back, on closing, to what had it at the
// opening that made it.
Loader {
    id: late
    property bool shown: false
    property Item focusAtOpen: null
    active: false
    onShownChanged: make()
    Component.onCompleted: make()
    function make() {
        if (!shown || active)
            return;
        focusAtOpen = late.Window.activeFocusItem;
        active = true;
    }
    onLoaded: {
        const mask = item as ModalMask;
        if (mask && !mask.focusBefore)
            mask.focusBefore = focusAtOpen;
    }
}
