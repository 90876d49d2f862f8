// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The colour parser (cssColor) as the QML singleton `Colors`: `Colors.css("#rrggbbaa")`. QML
// reads eight hex digits as #aarrggbb, so every colour written the design's way goes through here.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cantiva {

class QmlColors : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Colors)
    QML_SINGLETON

public:
    using QObject::QObject;

    // "#rrggbb", "#rrggbbaa" (opacity last) or "transparent"; an invalid colour otherwise.
    Q_INVOKABLE QColor css(const QString& hex) const;
};

} // namespace cantiva
