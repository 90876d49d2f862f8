// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The poster preview dialog alone on its own window, as the main window holds it.
#pragma once

#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include "app/poster/poster_controller.hpp"
#include "app/state/app_state.hpp"
#include "support/object_names.hpp"

namespace cantiva::testing {

// Loads a small window around the preview dialog into its own QML engine, bound to the caller's
// state by address, so that state has to outlive this object.
struct PreviewUi : WindowItems {
    explicit PreviewUi(AppState& state) {
        // Set before the QML is loaded, so objects created during loading already find this state.
        AppState::setInstance(&state);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.loadData(R"(
            import QtQuick
            import Cantiva
            Window {
                width: 1400; height: 900; visible: true
                PosterPreviewDialog {}
            })");
        // A failed load leaves no root object; value(0) then gives null, which callers can test.
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
        if (!window)
            ADD_FAILURE() << "the preview window did not load";
        else if (!QTest::qWaitForWindowExposed(window))
            ADD_FAILURE() << "the preview window was not exposed";
    }
    PosterController* controller() {
        // Singletons belong to an engine, so this returns the instance the dialog's QML uses.
        const int id = qmlTypeId("Cantiva", 1, 0, "PosterController");
        return engine.singletonInstance<PosterController*>(id);
    }
    QQmlApplicationEngine engine;
};

} // namespace cantiva::testing
