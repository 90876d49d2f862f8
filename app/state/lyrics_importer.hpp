// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Lyrics files into the library: files dropped on the window become songs, and the add-song
// dialog's file button fills the dialog. The rules (encodings, LRC, names, refusals) are the
// core's importer; this adapts it to the window: local paths, the decoder of legacy encodings,
// the refusals told in a box.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <string>
#include <string_view>

#include "core/library/song_practice.hpp"

class QQmlEngine;
class QJSEngine;

namespace cantiva {

class AppState;

class LyricsImporter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Made by the app state, to which the imported songs go as one change.
    LyricsImporter(AppState& state, QObject* parent) : QObject(parent), state_(state) {}
    static LyricsImporter* create(QQmlEngine*, QJSEngine*);

    // Lyrics files dropped on the window: one song each at the front of the list, in the order
    // given, the first active, as one step. The refused files are told in one box; the others
    // are added all the same.
    Q_INVOKABLE void importFiles(const QList<QUrl>& urls);
    void importFilePaths(const QStringList& paths);
    // The add-song dialog's file button: the first file chosen fills the dialog's drafts
    // (lyricsFileChosen); a refused one is told in a box.
    Q_INVOKABLE void chooseLyricsFile();

    // The times of the lines of the file chosen last, while its lyrics are `lyrics`: a song added
    // with them gets them too. Empty for other lyrics, or a file without times.
    LineTimes chosenTimesFor(std::string_view lyrics) const;

signals:
    void lyricsFileChosen(const QString& name, const QString& lyrics);

private:
    AppState& state_;
    std::string chosenLyrics_;
    LineTimes chosenTimes_;
};

} // namespace cantiva
