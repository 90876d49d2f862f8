// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/state/song_list_model.hpp"

#include <algorithm>
#include <numeric>

#include "app/state/app_state.hpp"
#include "qtcore/shown_text.hpp"

namespace cantiva {

SongListModel::SongListModel(AppState& state, QObject* parent) : RowListModel(parent), state_(state) {
    found_ = currentFound();
    rows_ = rowsOf(state_.library());
    connect(&state_, &AppState::libraryChanged, this, &SongListModel::sync);
    connect(&state_, &AppState::activeSongChanged, this, &SongListModel::followSongEdit);
}

std::vector<SongListModel::Row> SongListModel::rowsOf(const LibraryState& library) {
    const SongList& songs = library.songs;
    std::vector<std::shared_ptr<const Song>> records(songs.size());
    std::vector<Row> made(songs.size());
    for (std::size_t i = 0; i < songs.size(); ++i) {
        records[i] = songs.shared(i);
        if (i < rowSongs_.size() && rowSongs_[i] == records[i]) {
            made[i] = std::move(songRows_[i]);
            continue;
        }
        const Song& song = songs[i];
        made[i] = {QString::fromStdString(song.id), shownText(song.name), song.isFavorite, song.isPinned};
    }
    rowSongs_ = std::move(records);
    songRows_ = std::move(made);
    std::vector<Row> rows;
    rows.reserve(found_.size());
    for (std::size_t i : found_)
        rows.push_back(songRows_[i]);
    return rows;
}

// Without a query every song shows, in the library's order: the songs are folded for searching
// only once a search asks for it, not at start and not while the lyrics are typed.
std::vector<std::size_t> SongListModel::currentFound() {
    if (!search_.active()) {
        std::vector<std::size_t> all(state_.library().songs.size());
        std::iota(all.begin(), all.end(), std::size_t{0});
        return all;
    }
    search_.setSongs(state_.library().songs);
    return search_.found();
}

void SongListModel::setQuery(const std::string& query) {
    if (!query.empty())
        search_.setSongs(state_.library().songs); // songs edited since the last search
    search_.setQuery(query);
    sync();
}

void SongListModel::followSongEdit() {
    // Without a search the folded copies wait for the next one, so typing lyrics costs nothing here.
    if (!search_.active())
        return;
    search_.setSongs(state_.library().songs);
    if (search_.found() != found_)
        sync();
}

int SongListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int SongListModel::rowOf(const QString& songId) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].id == songId)
            return static_cast<int>(i);
    return -1;
}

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
    default:
        return {};
    }
}

QHash<int, QByteArray> SongListModel::roleNames() const {
    return {{SongIdRole, "songId"},
            {NameRole, "name"},
            {IsFavoriteRole, "isFavorite"},
            {IsPinnedRole, "isPinned"}};
}

void SongListModel::sync() {
    found_ = currentFound();
    std::vector<Row> next = rowsOf(state_.library());
    const auto sameId = [](const Row& a, const Row& b) { return a.id == b.id; };
    const int oldSize = static_cast<int>(rows_.size());
    const int newSize = static_cast<int>(next.size());

    if (oldSize == newSize && std::equal(rows_.begin(), rows_.end(), next.begin(), sameId)) {
        takeChangedData(rows_, next);
        return;
    }

    // First and last places where the id lists differ.
    const int common = std::min(oldSize, newSize);
    int head = 0;
    while (head < common &&
           rows_[static_cast<std::size_t>(head)].id == next[static_cast<std::size_t>(head)].id)
        ++head;
    int tail = 0;
    while (tail < common - head && rows_[static_cast<std::size_t>(oldSize - 1 - tail)].id ==
                                       next[static_cast<std::size_t>(newSize - 1 - tail)].id)
        ++tail;

    if (newSize == oldSize + 1 && head + tail == oldSize) {
        beginInsertRows({}, head, head);
        rows_.insert(rows_.begin() + head, next[static_cast<std::size_t>(head)]);
        endInsertRows();
    } else if (newSize + 1 == oldSize && head + tail == newSize) {
        beginRemoveRows({}, head, head);
        rows_.erase(rows_.begin() + head);
        endRemoveRows();
    } else if (newSize == oldSize && head < oldSize) {
        const int last = oldSize - 1 - tail; // rows head..last differ
        const auto o = [&](int i) -> const QString& { return rows_[static_cast<std::size_t>(i)].id; };
        const auto n = [&](int i) -> const QString& { return next[static_cast<std::size_t>(i)].id; };
        bool down = o(head) == n(last), up = o(last) == n(head);
        for (int i = head; down && i < last; ++i)
            down = o(i + 1) == n(i);
        for (int i = head; up && i < last; ++i)
            up = o(i) == n(i + 1);
        if (down || up) {
            const int from = down ? head : last;
            const int to = down ? last : head;
            beginMoveRows({}, from, from, {}, down ? to + 1 : to);
            Row moved = rows_[static_cast<std::size_t>(from)];
            rows_.erase(rows_.begin() + from);
            rows_.insert(rows_.begin() + to, moved);
            endMoveRows();
        } else {
            replaceRows(rows_, next);
            return; // it tells the changed data itself
        }
    } else {
        replaceRows(rows_, next);
        return; // it tells the changed data itself
    }
    takeChangedData(rows_, next); // names and flags may have changed in the same step
}

} // namespace cantiva
