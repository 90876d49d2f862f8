// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/audio/audio_files.hpp"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/library/song_practice.hpp"

namespace cantiva {

namespace {

QString folderPath(const std::filesystem::path& folder) {
    return QString::fromStdU16String(folder.u16string());
}

} // namespace

AudioFiles AudioFiles::besideStore(const std::filesystem::path& storeFile) {
    return AudioFiles(storeFile.parent_path() / "audio");
}

std::optional<QString> AudioFiles::pathOf(const QString& storedName) const {
    // Only names of the program's own form are looked up: a record edited by hand cannot point
    // outside the folder.
    if (!isAudioFileName(storedName.toStdString()))
        return std::nullopt;
    return QDir(folderPath(folder_)).filePath(storedName);
}

bool AudioFiles::exists(const QString& storedName) const {
    const auto path = pathOf(storedName);
    return path && QFileInfo(*path).isFile();
}

AudioFiles::Copied AudioFiles::copyIn(const QString& source) const {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return {{}, in.errorString()};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&in))
        return {{}, in.errorString()};
    QString suffix = QFileInfo(source).suffix().toLower();
    suffix.removeIf([](QChar c) { return !((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')); });
    if (suffix.isEmpty() || suffix.size() > 10)
        suffix = QStringLiteral("audio");
    const QString name = QString::fromLatin1(hash.result().toHex()) + u'.' + suffix;
    const QString target = *pathOf(name);
    if (QFileInfo(target).isFile() && QFileInfo(target).size() == in.size())
        return {name, {}};
    if (!QDir().mkpath(folderPath(folder_)))
        return {{}, QStringLiteral("无法创建文件夹 %1").arg(folderPath(folder_))};
    // Written whole or not at all: a full disk leaves no half file under a content name.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return {{}, out.errorString()};
    in.seek(0);
    char buffer[1 << 16];
    for (qint64 n; (n = in.read(buffer, sizeof buffer)) > 0;)
        if (out.write(buffer, n) != n)
            return {{}, out.errorString()};
    if (!out.commit())
        return {{}, out.errorString()};
    return {name, {}};
}

QStringList AudioFiles::names() const {
    return QDir(folderPath(folder_)).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
}

void AudioFiles::remove(const QStringList& names) const {
    QDir dir(folderPath(folder_));
    for (const QString& name : names)
        dir.remove(name);
}

} // namespace cantiva
