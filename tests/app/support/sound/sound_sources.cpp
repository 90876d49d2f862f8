// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/sound/sound_sources.hpp"

#include <QAudioDevice>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

#include "support/eventually.hpp"
#include "support/sound/sound_server_test.hpp"

namespace cantiva::testing {

namespace {

struct Pactl {
    bool ok = false;
    QString output;
    QString problem;
};

// pactl on the server this process was pointed at (PULSE_SERVER is inherited).
Pactl pactl(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    Pactl result;
    if (!process.waitForStarted(-1)) {
        result.problem = QStringLiteral("pactl could not be started (Debian package pulseaudio-utils): ") +
                         process.errorString();
        return result;
    }
    process.waitForFinished(-1);
    result.output = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!result.ok)
        result.problem = QStringLiteral("pactl ") + arguments.join(u' ') + QStringLiteral(" failed: ") +
                         QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return result;
}

::testing::AssertionResult failure(const QString& why) {
    return ::testing::AssertionFailure() << why.toStdString();
}

// A microphone as sound-server.pa loads it.
struct Microphone {
    QString name;
    QStringList load; // the module and its arguments
};

struct Microphones {
    std::vector<Microphone> sources;
    QString defaultSource;
};

// Read from the server's own copy of sound-server.pa, so what is restored is what was loaded.
std::optional<Microphones> configured(QString* why) {
    const QString dir = soundServerDir();
    QFile file(dir + QStringLiteral("/server.pa"));
    if (dir.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *why = QStringLiteral("no set-up of the test sound server to restore its microphones from (") +
               file.fileName() + QStringLiteral(")");
        return std::nullopt;
    }
    Microphones found;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (words.size() >= 2 && words[0] == QStringLiteral("set-default-source"))
            found.defaultSource = words[1];
        if (words.size() < 3 || words[0] != QStringLiteral("load-module") ||
            !words[1].endsWith(QStringLiteral("-source")))
            continue;
        for (const QString& word : words)
            if (word.startsWith(QStringLiteral("source_name=")))
                found.sources.push_back({word.mid(12), words.mid(1)});
    }
    if (found.sources.empty() || found.defaultSource.isEmpty()) {
        *why = file.fileName() + QStringLiteral(" loads no microphone or names no default source");
        return std::nullopt;
    }
    return found;
}

QStringList qtInputs() {
    QStringList ids;
    for (const QAudioDevice& device : QMediaDevices::audioInputs())
        ids << QString::fromUtf8(device.id());
    return ids;
}

QString qtDefaultInput() {
    return QString::fromUtf8(QMediaDevices::defaultAudioInput().id());
}

// The microphones of sound-server.pa that are loaded now, by module index.
std::optional<QStringList> loadedModules(const Microphones& microphones, QString* why) {
    const Pactl listed = pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("modules")});
    if (!listed.ok) {
        *why = listed.problem;
        return std::nullopt;
    }
    QStringList indices;
    for (const QString& line : listed.output.split(u'\n')) {
        const QString arguments = line.section(u'\t', 2);
        for (const Microphone& microphone : microphones.sources)
            if (line.section(u'\t', 1, 1) == microphone.load.front() &&
                arguments.split(u' ', Qt::SkipEmptyParts)
                    .contains(QStringLiteral("source_name=") + microphone.name))
                indices << line.section(u'\t', 0, 0);
    }
    return indices;
}

::testing::AssertionResult unload(const Microphones& microphones) {
    QString why;
    const std::optional<QStringList> indices = loadedModules(microphones, &why);
    if (!indices)
        return failure(why);
    for (const QString& index : *indices)
        if (const Pactl unloaded = pactl({QStringLiteral("unload-module"), index}); !unloaded.ok)
            return failure(unloaded.problem);
    return ::testing::AssertionSuccess();
}

// Qt 6.4 marks no input as the default (it compares each source with the default sink's name), so
// its default input is the one it lists first: the source of the lowest index. The microphones are
// loaded anew, the default first, which makes it the same for the server and for Qt.
::testing::AssertionResult makeDefault(const Microphones& microphones, const QString& source) {
    if (::testing::AssertionResult gone = unload(microphones); !gone)
        return gone;
    std::vector<Microphone> order = microphones.sources;
    std::stable_partition(order.begin(), order.end(), [&](const Microphone& m) { return m.name == source; });
    for (const Microphone& microphone : order)
        if (const Pactl loaded = pactl(QStringList{QStringLiteral("load-module")} + microphone.load);
            !loaded.ok)
            return failure(loaded.problem);
    if (const Pactl set = pactl({QStringLiteral("set-default-source"), source}); !set.ok)
        return failure(set.problem);
    ::testing::AssertionResult seen = eventually(
        [&] {
            const QStringList inputs = qtInputs();
            for (const Microphone& microphone : microphones.sources)
                if (!inputs.contains(microphone.name))
                    return false;
            return qtDefaultInput() == source;
        },
        "Qt lists every microphone and the default one");
    if (!seen)
        seen << "; Qt lists " << qtInputs().join(u' ').toStdString() << " with "
             << qtDefaultInput().toStdString() << " the default, the server's default is "
             << pactl({QStringLiteral("get-default-source")}).output.toStdString();
    return seen;
}

} // namespace

QString soundServerDir() {
    const QString server = testSoundServer();
    return server.isEmpty() ? QString() : QFileInfo(server.mid(5)).absolutePath();
}

QString singerFifo() {
    const QString dir = soundServerDir();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/singer.fifo");
}

::testing::AssertionResult setDefaultSource(const QString& source) {
    QString why;
    const std::optional<Microphones> microphones = configured(&why);
    if (!microphones)
        return failure(why);
    return makeDefault(*microphones, source);
}

::testing::AssertionResult restoreSources() {
    QString why;
    const std::optional<Microphones> microphones = configured(&why);
    if (!microphones)
        return failure(why);
    const Pactl listed = pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sources")});
    if (!listed.ok)
        return failure(listed.problem);
    QStringList present;
    for (const QString& line : listed.output.split(u'\n'))
        present << line.section(u'\t', 1, 1);
    const Pactl current = pactl({QStringLiteral("get-default-source")});
    if (!current.ok)
        return failure(current.problem);
    bool whole = current.output == microphones->defaultSource;
    for (const Microphone& microphone : microphones->sources)
        whole = whole && present.contains(microphone.name);
    return whole ? ::testing::AssertionSuccess() : makeDefault(*microphones, microphones->defaultSource);
}

MicrophonesRemoved::~MicrophonesRemoved() {
    if (removed_) {
        EXPECT_TRUE(restoreSources());
    }
}

::testing::AssertionResult MicrophonesRemoved::remove() {
    QString why;
    const std::optional<Microphones> microphones = configured(&why);
    if (!microphones)
        return failure(why);
    removed_ = true;
    if (::testing::AssertionResult gone = unload(*microphones); !gone)
        return gone;
    return eventually(
        [] { return QMediaDevices::audioInputs().isEmpty() && QMediaDevices::defaultAudioInput().isNull(); },
        "Qt lists no input and no default one");
}

} // namespace cantiva::testing
