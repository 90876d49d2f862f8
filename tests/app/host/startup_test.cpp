// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real executable, started as a user would: fatal start-up errors, the first write, the
// window's label and title, and closing.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/window/window_fitting.hpp"
#include "support/test_support.hpp"

using namespace cantiva;
using namespace cantiva::testing;

namespace {

// Runs the built binary as a child process against a throwaway data home and judges it by its exit
// status, its error output and the document it leaves in library.db; the last test instead loads
// the window in this process and runs the event loop. The child tests share this environment
// builder: the data home decides where the store lies, the platform whether a display is needed.
// They poll the store, because the first write comes some time after the process has started. Each
// child is stopped and waited for before its folder is used again, except where two starts are
// meant to meet.
QProcessEnvironment environmentWith(const QString& dataHome, const QString& platform) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    return env;
}

// Starts the app, waits until the library is stored and a little longer, then stops it.
std::optional<std::string> runOnce(const QString& dataHome, int settleMs) {
    QProcess app;
    app.setProcessEnvironment(environmentWith(dataHome, QStringLiteral("offscreen")));
    app.start(QStringLiteral(CANTIVA_BINARY), {});
    if (!app.waitForStarted(10000))
        return std::nullopt;
    const auto db = std::filesystem::path(dataHome.toStdString()) / "com.orrelby.cantiva" / "library.db";
    std::optional<std::string> doc;
    // At most 200 polls of 50 ms, so about 10 s for the first write; the loop ends as soon as a
    // document can be read.
    for (int i = 0; i < 200 && !doc; ++i) {
        QTest::qWait(50);
        doc = storedDocumentIn(db);
    }
    // Time for the app to write again after loading. With 1500 ms in the second run, an unwanted
    // rewrite would show in the document read below.
    QTest::qWait(settleMs);
    // kill() leaves the app no chance to save on its way out, so what is read afterwards was
    // stored while it ran.
    app.kill();
    app.waitForFinished(5000);
    return storedDocumentIn(db);
}

} // namespace

TEST(Startup, FirstStartStoresTheSampleAndTheNextStartLoadsItUnchanged) {
    QTemporaryDir home;
    const auto first = runOnce(home.path(), 0);
    ASSERT_TRUE(first);
    const QJsonObject doc = QJsonDocument::fromJson(QByteArray::fromStdString(*first)).object();
    const QJsonArray songs = doc[QStringLiteral("songs")].toArray();
    ASSERT_EQ(songs.size(), 1);
    EXPECT_EQ(songs[0][QStringLiteral("name")].toString(), QStringLiteral("晨光里的小河"));
    EXPECT_EQ(doc[QStringLiteral("activeSongId")], songs[0][QStringLiteral("id")]);
    const auto second = runOnce(home.path(), 1500);
    // Both sides are optionals: a second run that never started gives nullopt and fails here too.
    EXPECT_EQ(second, first);
    // Nothing was set aside: the second run read what the first wrote.
    EXPECT_TRUE(
        asideCopiesIn(std::filesystem::path(home.path().toStdString()) / "com.orrelby.cantiva" / "library.db")
            .empty());
}

TEST(Startup, ASecondStartOnTheSameDataFolderHandsOverAndEndsWithStatus0) {
    QTemporaryDir home;
    QProcess first;
    first.setProcessEnvironment(environmentWith(home.path(), QStringLiteral("offscreen")));
    first.start(QStringLiteral(CANTIVA_BINARY), {});
    ASSERT_TRUE(first.waitForStarted(10000));
    const auto db = std::filesystem::path(home.path().toStdString()) / "com.orrelby.cantiva" / "library.db";
    for (int i = 0; i < 200 && !storedDocumentIn(db); ++i)
        QTest::qWait(50);
    const auto before = storedDocumentIn(db);
    ASSERT_TRUE(before);

    QProcess second;
    second.setProcessEnvironment(environmentWith(home.path(), QStringLiteral("offscreen")));
    second.start(QStringLiteral(CANTIVA_BINARY), {});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // The first process must survive the handover, and the store must still hold what it held
    // before the second start.
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(storedDocumentIn(db), before);
    first.kill();
    first.waitForFinished(5000);
}

TEST(Startup, NoDisplayEndsWithStatus101AndAText) {
    QTemporaryDir home;
    QProcess app;
    QProcessEnvironment env = environmentWith(home.path(), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":987"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    app.setProcessEnvironment(env);
    app.start(QStringLiteral(CANTIVA_BINARY), {});
    ASSERT_TRUE(app.waitForFinished(20000));
    // NormalExit tells a chosen exit status from an abort, which is how Qt itself ends when no
    // platform plugin can be loaded.
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 101);
    EXPECT_TRUE(QString::fromLocal8Bit(app.readAllStandardError())
                    .contains(QStringLiteral("error while running cantiva application")));
}

TEST(MainWindow, IsLabelledTitledFittedAndClosingEndsTheApplication) {
    AppFixture app;
    LoadedUi ui(*app.state, {1280, 600});
    ASSERT_TRUE(ui.window);
    EXPECT_EQ(ui.window->objectName(), QStringLiteral("main"));
    EXPECT_EQ(ui.window->title(), QStringLiteral("Cantiva"));
    fit_main_window(*ui.window);
    const QRect screen = ui.window->screen()->geometry();
    // The cast truncates as the fitted size is expected to. On a 1000 x 800 screen the window is
    // 800 x 640 and its frame stands at (100, 80).
    EXPECT_EQ(ui.window->width(), static_cast<int>(screen.width() * 0.8));
    EXPECT_EQ(ui.window->height(), static_cast<int>(screen.height() * 0.8));
    EXPECT_EQ(ui.window->framePosition(), QPoint(screen.x() + (screen.width() - ui.window->width()) / 2,
                                                 screen.y() + (screen.height() - ui.window->height()) / 2));
    // Closing the window ends the event loop with status 0 (a guard ends it otherwise).
    bool timedOut = false;
    // A zero timer fires once exec() is running; a close before that would have no loop to end.
    QTimer::singleShot(0, ui.window, [&] { ui.window->close(); });
    QTimer::singleShot(10000, qApp, [&] {
        timedOut = true;
        qApp->exit(1);
    });
    EXPECT_EQ(qApp->exec(), 0);
    EXPECT_FALSE(timedOut);
}
