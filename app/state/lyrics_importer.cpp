// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/state/lyrics_importer.hpp"

#include <QJSEngine>
#include <filesystem>
#include <vector>

#include "app/state/app_state.hpp"
#include "core/import/lyrics_import.hpp"
#include "qtcore/legacy_text_decoder.hpp"

namespace cantiva {

namespace {
std::filesystem::path localPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}
} // namespace

LyricsImporter* LyricsImporter::create(QQmlEngine*, QJSEngine*) {
    LyricsImporter* importer = &AppState::instance()->importer();
    QJSEngine::setObjectOwnership(importer, QJSEngine::CppOwnership);
    return importer;
}

void LyricsImporter::importFiles(const QList<QUrl>& urls) {
    QStringList paths;
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            paths << url.toLocalFile();
    importFilePaths(paths);
}

void LyricsImporter::importFilePaths(const QStringList& paths) {
    state_.finishLoading();
    std::vector<import::ImportedLyrics> songs;
    QStringList refusals;
    for (const QString& path : paths) {
        import::FileImport r = import::importLyricsFile(localPath(path), decodeLegacyText);
        if (r.lyrics)
            songs.push_back(std::move(*r.lyrics));
        else
            refusals << QString::fromStdString(import::refusalText(r));
    }
    if (auto next = import::addImportedSongs(state_.library(), state_.clock(), songs))
        state_.commit(std::move(*next));
    if (!refusals.isEmpty())
        state_.dialogs().showMessage(refusals.join(u'\n'));
}

void LyricsImporter::chooseLyricsFile() {
    const QList<FileFilter> filters{
        {QStringLiteral("歌词文件"), {QStringLiteral("txt"), QStringLiteral("lrc")}}};
    state_.dialogs().requestOpenFiles(QStringLiteral("导入文件"), filters, [this](const QStringList& paths) {
        if (paths.isEmpty())
            return;
        const import::FileImport r = import::importLyricsFile(localPath(paths.front()), decodeLegacyText);
        if (!r.lyrics) {
            state_.dialogs().showMessage(QString::fromStdString(import::refusalText(r)));
            return;
        }
        chosenLyrics_ = r.lyrics->lyrics;
        chosenTimes_ = r.lyrics->lineTimes;
        emit lyricsFileChosen(QString::fromStdString(r.lyrics->name),
                              QString::fromStdString(r.lyrics->lyrics));
    });
}

LineTimes LyricsImporter::chosenTimesFor(std::string_view lyrics) const {
    return lyrics == chosenLyrics_ ? chosenTimes_ : LineTimes{};
}

} // namespace cantiva
