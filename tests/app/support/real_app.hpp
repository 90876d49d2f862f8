// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real executable on a real X display (Xvfb), driven with xdotool as a user drives it: for
// what only a whole process shows (signals, a lost display, keys while the store is held).
#pragma once

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace cantiva::testing {

// Xvfb on a display it picks itself.
struct VirtualDisplay {
    QTemporaryDir dir;
    QProcess server;
    QString name;
    VirtualDisplay() {
        server.start(QStringLiteral("sh"),
                     {QStringLiteral("-c"),
                      QStringLiteral("exec Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>\"$0\""),
                      dir.filePath(QStringLiteral("display"))});
        QFile number(dir.filePath(QStringLiteral("display")));
        for (int i = 0; i < 200 && name.isEmpty(); ++i) {
            QTest::qWait(50);
            if (number.open(QIODevice::ReadOnly)) {
                const QByteArray text = number.readAll().trimmed();
                number.close();
                if (!text.isEmpty())
                    name = QStringLiteral(":") + QString::fromLatin1(text);
            }
        }
    }
    ~VirtualDisplay() { lose(); }
    void lose() {
        server.kill();
        server.waitForFinished(5000);
    }
};

struct RunningApp {
    QTemporaryDir home;
    std::filesystem::path folder = std::filesystem::path(home.path().toStdString()) / "com.orrelby.cantiva";
    std::filesystem::path store = folder / "library.db";
    const VirtualDisplay& display;
    QProcess app;

    explicit RunningApp(const VirtualDisplay& d) : display(d) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display.name);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        app.setProcessEnvironment(env);
    }
    bool start() {
        app.start(QStringLiteral(CANTIVA_BINARY), {});
        return app.waitForStarted(10000);
    }
    ~RunningApp() {
        app.kill();
        app.waitForFinished(5000);
    }

    QString xdotool(const QStringList& args) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display.name);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xdotool"), args);
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    // The lyrics field is the fourth stop of Tab on a library of one song.
    void typeIntoLyrics(const char* typed) const {
        const QString window =
            xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--name"), QStringLiteral("^Cantiva$")})
                .section(u'\n', 0, 0);
        ASSERT_FALSE(window.isEmpty());
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        QTest::qWait(1000); // the window takes the keys once it is focused, on a busy machine too
        // "+ 添加歌曲", the song, its "⋯", the lyrics (a short library shows no search field).
        xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"),
                 QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab")});
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"),
                 QString::fromLatin1(typed)});
        QTest::qWait(3000); // the last keys reach the library, on a busy machine too
    }

    std::vector<std::filesystem::path> unsavedCopies() const {
        std::vector<std::filesystem::path> found;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().filename().string().starts_with("library.unsaved-"))
                found.push_back(entry.path());
        return found;
    }
};

} // namespace cantiva::testing
