// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The app's main window over a fixture library, as main() builds it, for the benchmarks that work
// it as a user would, and the wait for the next frame on screen that ends each timed step.
#pragma once

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <atomic>
#include <filesystem>
#include <memory>

#include "app/state/app_state.hpp"
#include "bench/silent_dialogs.hpp"
#include "core/store/data_folder.hpp"

namespace cantiva::bench {

inline const QSize kWindowSize(1536, 864);

// Asks for a frame and waits until it is on screen.
inline void settle(QQuickWindow* window) {
    std::atomic<bool> swapped{false};
    const auto c = QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [&] { swapped = true; }, Qt::DirectConnection);
    window->update();
    while (!swapped)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(c);
}

struct AppWindow {
    SilentDialogs dialogs;
    AppState state;
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
    explicit AppWindow(const std::filesystem::path& folder)
        : state(std::make_unique<LibraryStore>(libraryFileIn(folder)), Clock::system(), &dialogs) {
        AppState::setInstance(&state);
        state.saveInitial();
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Cantiva/qml/Main.qml")));
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
        if (!window)
            return;
        window->resize(kWindowSize);
        window->show();
        settle(window);
    }
    QQuickItem* find(const char* name) const {
        return window->findChild<QQuickItem*>(QString::fromLatin1(name));
    }
    // Focus in the lyrics field, its caret at the start.
    QQuickItem* focusLyrics() const {
        QQuickItem* area = find("lyrics-textarea");
        if (area) {
            area->forceActiveFocus();
            area->setProperty("cursorPosition", 0);
            settle(window);
        }
        return area;
    }
};

} // namespace cantiva::bench
