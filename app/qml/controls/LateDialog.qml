// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick

// LateDialog { shown: <when it is open>; sourceComponent: SomeDialog {} }: a dialog made the first
// time it opens and kept from then on, so that the window's first frame does not wait for dialogs
// the user may never open.
Loader {
    property bool shown: false
    active: false
    onShownChanged: active = active || shown
    Component.onCompleted: active = shown
}
