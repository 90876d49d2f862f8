// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/state/song_list_model.hpp"

#include <algorithm>
#include <numeric>

#include "app/state/app_state.hpp"
#include "qtcore/shown_text.hpp"

namespace cantiva {

SongListModel::SongListModel(AppState& state, QObject* parent) : RowListModel(parent), state_(state) {
    followSongs(state_.library().songs);
    show(true);
    connect(&state_, &AppState::libraryChanged, this, &SongListModel::sync);
    connect(&state_, &AppState::activeSongChanged, this, &SongListModel::followSongEdit);
}

bool SongListModel::followSongs(const SharedSongs& songs) {
    bool changed = songs.size() != songRows_.size();
    rowSongs_.resize(songs.size());
    songRows_.resize(songs.size());
    for (std::size_t i = 0; i < songs.size(); ++i) {
        if (rowSongs_[i].get() == songs.identity(i))
            continue;
        rowSongs_[i] = songs.shared(i);
        const Song& song = songs[i];
        Row row{QString::fromStdString(song.id), shownText(song.name), song.isFavorite, song.isPinned,
                song.audio.has_value()};
        if (row == songRows_[i])
            continue; // an edit the list does not show (lyrics, annotations)
        songRows_[i] = std::move(row);
        changed = true;
    }
    return changed;
}

// Without a query every song shows, in the library's order: the songs are folded for searching
// only once a search asks for it, not at start and not while the lyrics are typed.
std::vector<std::size_t> SongListModel::currentFound() {
    if (!search_.active()) {
        std::vector<std::size_t> all(state_.library().songs.size());
        std::iota(all.begin(), all.end(), std::size_t{0});
        return all;
    }
    // The indexes in found_ count into the current library, so the songs are handed over before
    // the hits are read.
    search_.setSongs(state_.library().songs);
    return search_.found();
}

void SongListModel::setQuery(const std::string& query) {
    if (!query.empty())
        search_.setSongs(state_.library().songs); // songs edited since the last search
    search_.setQuery(query);
    show(false);
}

void SongListModel::followSongEdit() {
    // Without a search the folded copies wait for the next one, so typing lyrics costs nothing here.
    if (search_.active())
        show(false);
}

int SongListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

// Looks only through the shown rows, so a song hidden by the search also gives -1.
int SongListModel::rowOf(const QString& songId) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].id == songId)
            return static_cast<int>(i);
    return -1;
}

// The sign is tested before the cast, since a negative row would turn into a huge index.
QString SongListModel::songIdAt(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < rows_.size() ? rows_[static_cast<std::size_t>(row)].id
                                                                    : QString();
}

QVariant SongListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case SongIdRole:
        return row.id;
    case NameRole:
    case Qt::DisplayRole:
        return row.name;
    case IsFavoriteRole:
        return row.isFavorite;
    case IsPinnedRole:
        return row.isPinned;
    case HasRecordingRole:
        return row.hasRecording;
    default:
        return {};
    }
}

QHash<int, QByteArray> SongListModel::roleNames() const {
    return {{SongIdRole, "songId"},
            {NameRole, "name"},
            {IsFavoriteRole, "isFavorite"},
            {IsPinnedRole, "isPinned"},
            {HasRecordingRole, "hasRecording"}};
}

void SongListModel::sync() {
    show(followSongs(state_.library().songs));
}

void SongListModel::show(bool rowsChanged) {
    std::vector<std::size_t> found = currentFound();
    if (!rowsChanged && found == found_)
        return;
    found_ = std::move(found);
    std::vector<Row> next;
    next.reserve(found_.size());
    for (std::size_t i : found_)
        next.push_back(songRows_[i]);
    followRows(rows_, next);
}

} // namespace cantiva
