// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// MenuOpener { MoreButton {}; Popup { parent: opener; closePolicy: Popup.CloseOnPressOutsideParent } }:
// the area that opens a menu and holds it. A press in the area leaves its menu to the button
// (which toggles it), and so does a press on the lyrics board's characters and spaces; a press
// anywhere else closes the menu. The popup asks the opener whether it holds the press.
#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace cantiva {

class MenuOpener : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MenuOpener(QQuickItem* parent = nullptr) : QQuickItem(parent) {}

    bool contains(const QPointF& point) const override;
};

} // namespace cantiva
