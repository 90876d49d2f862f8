// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/test_support.hpp"

#include <QCoreApplication>
#include <QPrinter>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

namespace cantiva::testing {

// Stands in for the person at the dialogs with scripted answers, and builds the store, state and
// window a test acts on. Save, open and choice requests are recorded, then take the front answer
// of their queue; an empty queue means cancel. Save and open answer inside the call, choices and
// printing on a later turn of the event loop. AppFixture prepares the state that LoadedUi
// publishes before it loads the QML.
void RecordingDialogs::requestSaveFile(const QString& title, const QString& defaultName,
                                       const QList<FileFilter>& filters,
                                       std::function<void(std::optional<QString>)> done) {
    saveRequests.append({title, defaultName, filters});
    std::optional<QString> answer;
    if (!saveAnswers.empty()) {
        answer = saveAnswers.front();
        // Removed before done runs, so a request made from inside done gets the next answer.
        saveAnswers.pop_front();
    }
    done(answer);
}

void RecordingDialogs::requestOpenFiles(const QString&, const QList<FileFilter>& filters,
                                        std::function<void(QStringList)> done) {
    openRequests.append(filters);
    QStringList answer;
    if (!openAnswers.empty()) {
        answer = openAnswers.front();
        openAnswers.pop_front();
    }
    done(answer);
}

void RecordingDialogs::askChoice(const QString& text, const QStringList&, std::function<void(int)> done) {
    choiceTexts << text;
    // With no answer queued, done gets -1, which is no button's index.
    int answer = -1;
    if (!choiceAnswers.empty()) {
        answer = choiceAnswers.front();
        choiceAnswers.pop_front();
    }
    // A box answers later, never inside the call that opened it.
    QTimer::singleShot(0, [done, answer] { done(answer); });
}

void RecordingDialogs::requestPrint(QPrinter& printer, std::function<void(bool)> done) {
    ++printRequests;
    if (!printToFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printToFile);
    }
    const bool accepted = !printToFile.isEmpty();
    QTimer::singleShot(0, [done, accepted] { done(accepted); });
}

AppFixture::AppFixture(std::optional<std::string> storedDocument, std::int64_t nowMs) : now(nowMs) {
    if (storedDocument) {
        // Seeding comes before LibraryStore is opened on the file, so the state starts from the
        // given document.
        seedLegacyStore(dbFile(), *storedDocument);
    }
    state =
        std::make_unique<AppState>(std::make_unique<LibraryStore>(dbFile()), Clock::fixed(nowMs), &dialogs);
    AppState::setInstance(state.get());
}

AppFixture::~AppFixture() {
    // Releases the state while the dialogs it points to and its store's folder still exist.
    state.reset();
}

std::filesystem::path AppFixture::dbFile() const {
    return std::filesystem::path(dir.path().toStdString()) / "com.orrelby.cantiva" / "library.db";
}

std::optional<std::string> AppFixture::storedDocument() const {
    return storedDocumentIn(dbFile());
}

LoadedUi::LoadedUi(AppState& state, QSize size) {
    AppState::setInstance(&state);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Cantiva/qml/Main.qml")));
    // A failed load leaves window null, and the searches of WindowItems then find nothing.
    if (!engine.rootObjects().isEmpty())
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (window) {
        window->resize(size);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            ADD_FAILURE() << "the test window was not exposed";
        QCoreApplication::processEvents();
    }
}

QPoint LoadedUi::centreOf(QQuickItem* item) const {
    // The centre is mapped to the scene, then rounded: an unscaled item 101 wide at x 10 gives
    // 60.5, so 61.
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

std::optional<QStringList> unprivilegedCommand(const QString& program, const QStringList& args) {
    if (geteuid() != 0)
        return QStringList{program} + args;
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        return std::nullopt;
    // The first element is the program to start. --clear-groups drops root's supplementary groups,
    // through which group permissions could still let it write.
    return QStringList{setpriv, QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                       QStringLiteral("--clear-groups"), program} +
           args;
}

} // namespace cantiva::testing
