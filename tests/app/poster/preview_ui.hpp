// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The poster preview dialog alone on its own window, as the main window holds it.
#pragma once

#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "app/poster/poster_controller.hpp"
#include "app/state/app_state.hpp"

namespace cantiva::testing {

struct PreviewUi {
    explicit PreviewUi(AppState& state) {
        AppState::setInstance(&state);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.loadData(R"(
            import QtQuick
            import Cantiva
            Window {
                width: 1400; height: 900; visible: true
                PosterPreviewDialog { z: 200; anchors.fill: parent }
            })");
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
        if (window)
            (void)QTest::qWaitForWindowExposed(window);
    }
    static QQuickItem* findIn(QQuickItem* item, const QString& name) {
        if (item->objectName() == name)
            return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = findIn(child, name))
                return found;
        return nullptr;
    }
    QQuickItem* find(const QString& name) const { return findIn(window->contentItem(), name); }
    PosterController* controller() {
        const int id = qmlTypeId("Cantiva", 1, 0, "PosterController");
        return engine.singletonInstance<PosterController*>(id);
    }
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
};

} // namespace cantiva::testing
