// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up sequence of the cantiva executable.
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QTranslator>
#include <QtQml/qqmlextensionplugin.h>
#include <chrono>
#include <iostream>
#include <utility>

#include "app/dialogs/qt_dialog_service.hpp"
#include "app/process/command_line.hpp"
#include "app/process/fatal.hpp"
#include "app/process/freed_memory.hpp"
#include "app/process/host_config.hpp"
#include "app/process/single_instance.hpp"
#include "app/state/app_state.hpp"
#include "app/state/close_guard.hpp"
#include "app/state/session_end.hpp"
#include "app/state/unsaved_copy_offer.hpp"
#include "app/window/scene_renderer.hpp"
#include "app/window/window_fitting.hpp"
#include "core/store/data_folder.hpp"
#include "qtcore/log_categories.hpp"
#include "render/font_stacks.hpp"

Q_IMPORT_QML_PLUGIN(CantivaPlugin)
Q_IMPORT_QML_PLUGIN(Cantiva_ColoursPlugin)

namespace {

// "<step> at <steady clock ns>": the start-up benchmark reads these lines.
void logStartupStep(const char* step) {
    qCInfo(cantiva::lcStartup, "%s at %lld ns", step,
           static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

} // namespace

int main(int argc, char* argv[]) {
    using namespace cantiva;
    if (const auto status = answerCommandLine(argc, argv, std::cout, std::cerr))
        return *status;
    installFatalMessageHandler();

    QString fatal;
    const auto config = buildHostConfig(fatal);
    if (!config)
        fatalExit(fatal);

    QApplication app(argc, argv);
    QApplication::setApplicationName(config->productName);
    QApplication::setApplicationVersion(config->version);
    QApplication::setOrganizationDomain(QStringLiteral("orrelby.com"));
    // Lets the desktop match the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(config->identifier);
    applyApplicationFont();
    chooseSceneRenderer();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/qt/qml/Cantiva/icons/window-32.png")));

    // Qt's own texts (the save dialog, the buttons of boxes) in the system's language.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), QStringLiteral("qt"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    // A second start on the same data folder brings the running window forward and ends.
    const auto dataFolder = defaultDataFolder();
    SingleInstance instance;
    if (instance.claim(dataFolder) == SingleInstance::Claim::HandedOver)
        return 0;

    QtDialogService dialogs;
    const auto storeFile = libraryFileIn(dataFolder);
    qCDebug(lcStore) << "library store:" << QString::fromStdString(storeFile.string());
    // A failed write is also told in the window; the line says why, for a bug report.
    auto store = std::make_unique<LibraryStore>(storeFile, [](const std::string& line) {
        qCWarning(lcStore).noquote() << QString::fromStdString(line);
    });
    AppState state(std::move(store), Clock::system(), &dialogs, nullptr, AppState::Loading::RestLater);
    AppState::setInstance(&state);
    logStartupStep("library read");

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Cantiva/qml/Main.qml")));
    auto* window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    logStartupStep("window built");
    if (!window)
        fatalExit(
            QStringLiteral("error while running cantiva application: the main window could not be created"));
    if (window->objectName() != config->windowLabel)
        fatalExit(QStringLiteral(
            "Failed to setup app: error encountered during setup hook: window `main` not found"));
    window->setTitle(config->windowTitle);
    dialogs.setOwner(window);

    CloseGuard closeGuard(window, state, dialogs);
    SessionEnd sessionEnd(state);
    // Any other way out (the session ending) still gets one last write.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &state, [&state] {
        if (!state.storeKeeper().allStored())
            state.storeKeeper().flushBeforeClose(nullptr);
    });

    // Shown only now, fitted: the first frame is already at its size and place, in the page's colour.
    fit_main_window(*window);
    window->show();
    state.whenLoaded(
        [&state, &dialogs] { offerUnsavedCopies(state, dialogs); }); // once the store has been read
    QObject::connect(&instance, &SingleInstance::activationRequested, window, [window] {
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->requestActivate();
    });

    // Store the library once right after the first frame (or soon after, where nothing is painted).
    auto saved = std::make_shared<bool>(false);
    const auto saveOnce = [&state, saved] {
        if (!*saved) {
            *saved = true;
            state.saveInitial();
            giveBackFreedMemory();
        }
    };
    QObject::connect(window, &QQuickWindow::frameSwapped, &state, saveOnce, Qt::QueuedConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            static bool told = false;
            if (!std::exchange(told, true))
                logStartupStep("first frame");
        },
        Qt::DirectConnection);
    QTimer::singleShot(500, &state, saveOnce);

    return app.exec();
}
