// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Colours written the design's way (#rrggbbaa, opacity last) reach QML through the C++ parser,
// the same one the painters use.
#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>
#include <memory>

#include "render/css_color.hpp"

// Builds a small QML object whose colour properties go through Colors.css and Theme.css, then
// compares what QML holds with the expected QColor. The order of the digits matters: Qt's own
// eight-digit form puts opacity first, so it would read the 11 of #11223344 as opacity instead of
// red.
TEST(Colours, QmlReadsOpacityLastThroughTheOneParser) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
import Cantiva
import Cantiva.Colours
QtObject {
    property color eight: Colors.css("#11223344")
    property color six: Colors.css("#AbCdEf")
    property color none: Colors.css("transparent")
    property color bad: Colors.css("#12345")
    property color themed: Theme.css("#0f172a85")
}
)",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    // create returns null when the inline QML does not compile or an import is not found; the
    // error string then says why.
    ASSERT_NE(object, nullptr) << component.errorString().toStdString();
    const struct {
        const char* property;
        QColor expected;
    } cases[] = {
        {"eight", QColor(0x11, 0x22, 0x33, 0x44)},
        {"six", QColor(0xab, 0xcd, 0xef, 0xff)},
        {"none", QColor(0, 0, 0, 0)},
        {"bad", QColor()},
        {"themed", QColor(0x0f, 0x17, 0x2a, 0x85)},
    };
    for (const auto& c : cases) {
        const QColor read = object->property(c.property).value<QColor>();
        EXPECT_EQ(read.isValid(), c.expected.isValid()) << c.property;
        // An invalid colour has no meaningful channels, so for the five-digit value validity alone
        // is compared.
        if (c.expected.isValid()) {
            EXPECT_EQ(read.rgba(), c.expected.rgba()) << c.property;
        }
    }
    EXPECT_EQ(cantiva::cssColor("#11223344").rgba(), QColor(0x11, 0x22, 0x33, 0x44).rgba());
}
