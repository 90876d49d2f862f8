// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Shared fixtures of the app tests: a recording dialog service, a library in a temporary
// folder, and the real UI loaded offscreen, searched by objectName.
#pragma once

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <optional>

#include "app/dialogs/dialog_service.hpp"
#include "app/state/app_state.hpp"
#include "support/object_names.hpp"
#include "tests/shared/store_files.hpp"

namespace cantiva::testing {

class RecordingDialogs final : public DialogService {
public:
    QStringList messages;
    struct SaveRequest {
        QString title, defaultName;
        QList<FileFilter> filters;
    };
    QList<SaveRequest> saveRequests;
    std::deque<std::optional<QString>> saveAnswers; // answers handed out in order; nullopt = cancel
    QList<QList<FileFilter>> openRequests;
    std::deque<QStringList> openAnswers; // paths handed out in order; none left = cancel
    QStringList choiceTexts;
    std::deque<int> choiceAnswers; // button indexes handed out in order, after a turn of the loop

    void showMessage(const QString& text) override { messages << text; }
    void requestSaveFile(const QString& title, const QString& defaultName, const QList<FileFilter>& filters,
                         std::function<void(std::optional<QString>)> done) override;
    void requestOpenFiles(const QString& title, const QList<FileFilter>& filters,
                          std::function<void(QStringList)> done) override;
    void askChoice(const QString& text, const QStringList& buttons, std::function<void(int)> done) override;
    // The print dialog: cancelled, unless a file is given, which the printer then writes as PDF.
    int printRequests = 0;
    QString printToFile;
    void requestPrint(QPrinter& printer, std::function<void(bool)> done) override;
};

// A library store in a fresh temporary folder, an AppState over it with a fixed clock.
struct AppFixture {
    explicit AppFixture(std::optional<std::string> storedDocument = std::nullopt,
                        std::int64_t nowMs = 1700000000000);
    ~AppFixture();

    QTemporaryDir dir;
    RecordingDialogs dialogs;
    std::unique_ptr<AppState> state;
    std::int64_t now;

    std::filesystem::path dbFile() const;
    std::optional<std::string> storedDocument() const; // what the store holds now
};

// The whole UI loaded from the QML module on an offscreen window of the given size.
struct LoadedUi : WindowItems {
    explicit LoadedUi(AppState& state, QSize size = {1536, 864});
    QQmlApplicationEngine engine;

    QPoint centreOf(QQuickItem* item) const; // window coordinates
};

// Starts a program so that a folder's missing write permission holds for it: as it is, or as the
// user "nobody" (through setpriv) when the tests run as root, whom permissions do not stop.
// nullopt when that cannot be done (root without setpriv).
std::optional<QStringList> unprivilegedCommand(const QString& program, const QStringList& args);

} // namespace cantiva::testing
