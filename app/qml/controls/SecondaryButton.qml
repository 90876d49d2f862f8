// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Cantiva

// SecondaryButton { text; enabled; onClicked }: slate text on white.
ButtonBase {
    fill: Theme.white
    fillHover: Theme.secondaryHover
    edge: Theme.secondaryBorder
    edgeHover: Theme.secondaryHoverBorder
    textColor: Theme.secondaryText
}
