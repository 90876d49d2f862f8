// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {
constexpr qreal kLine = 17 * 1.85;

// A filled field, an empty one showing its placeholder, and a plain Text whose baseline is put
// where CSS puts the first line's baseline (the 1px border, padding 15, then the half-leading and the
// ascent).
constexpr char kScene[] = R"(
import QtQuick
import Cantiva
Window {
    width: 600; height: 400; visible: true; color: "white"
    MultiLineField { id: filled; objectName: "filled"; width: 180; text: "清晨\n清晨" }
    MultiLineField { objectName: "empty"; x: 200; width: 180; placeholderText: "清晨"; placeholderTextColor: "black" }
    Text { id: ref; x: 400; y: 16 + lines.baseline - ref.baselineOffset; text: "清晨"; font: filled.font }
    FixedLineHeight { id: lines; lineHeight: 17 * 1.85; font: filled.font }
}
)";

int inkTop(const QImage& image, int x0, int x1) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = x0; x < x1; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return y;
    return -1;
}
} // namespace

TEST(MultiLineField, LinesAreOnePointEightyFiveEmHighWhateverBringsTheText) {
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.loadData(kScene);
    ASSERT_FALSE(engine.rootObjects().isEmpty());
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* field = window->findChild<QQuickItem*>(QStringLiteral("filled"));
    ASSERT_NE(field, nullptr);
    const auto contentLines = [&] { return field->property("contentHeight").toReal() / kLine; };
    EXPECT_NEAR(contentLines(), 2, 0.01);

    // A new text (as when the song changes) gets the line height too and leaves nothing to undo.
    field->setProperty("text", QStringLiteral("一\n二\n三"));
    EXPECT_NEAR(contentLines(), 3, 0.01);
    EXPECT_FALSE(field->property("canUndo").toBool());

    // Typed paragraphs keep it; undoing the typing restores the text, lines unchanged.
    field->forceActiveFocus();
    field->setProperty("cursorPosition", 5);
    QTest::keyClick(window, Qt::Key_Return);
    QTest::keyClick(window, Qt::Key_S);
    QTest::keyClick(window, Qt::Key_I);
    EXPECT_NEAR(contentLines(), 4, 0.01);
    while (field->property("canUndo").toBool())
        QMetaObject::invokeMethod(field, "undo");
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("一\n二\n三"));
    EXPECT_NEAR(contentLines(), 3, 0.01);
}

TEST(MultiLineField, TextAndPlaceholderSitOnTheBrowsersBaseline) {
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.loadData(kScene);
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->findChild<QQuickItem*>(QStringLiteral("filled"))->setProperty("text", QStringLiteral("清晨"));
    const QImage shot = window->grabWindow();
    const int expected = inkTop(shot, 400, 460);
    ASSERT_GT(expected, 0);
    EXPECT_NEAR(inkTop(shot, 10, 70), expected, 1);
    EXPECT_NEAR(inkTop(shot, 210, 270), expected, 1);
}
