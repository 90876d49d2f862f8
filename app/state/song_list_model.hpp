// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The songs of the library as a list model for the sidebar, in the order of `songs`, or while a
// search is on, the songs it finds. It follows AppState's libraryChanged and the search with the
// smallest change it can name (insert, remove, move, data; runs of removes and inserts otherwise),
// never a reset: a reset drops the list's items that are still being made.
#pragma once

#include <QString>
#include <vector>

#include "app/state/row_list_model.hpp"
#include "core/library/library_state.hpp"
#include "core/songs/song_search.hpp"

namespace cantiva {

class AppState;

class SongListModel : public RowListModel {
    Q_OBJECT

public:
    enum Role { SongIdRole = Qt::UserRole + 1, NameRole, IsFavoriteRole, IsPinnedRole, HasRecordingRole };
    Q_ENUM(Role)

    explicit SongListModel(AppState& state, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The search field's text ("" shows every song).
    void setQuery(const std::string& query);
    // The row that shows the song, -1 for none; the song a row shows, "" for none.
    int rowOf(const QString& songId) const;
    QString songIdAt(int row) const;

private:
    struct Row {
        QString id;
        QString name;
        bool isFavorite = false;
        bool isPinned = false;
        bool hasRecording = false;
        bool operator==(const Row&) const = default;
    };
    // Brings the row of every song up to the library: made again only for records that changed
    // since, so neither a search key nor a lyrics key costs a conversion of 10,000 names. Whether
    // a row the list shows changed.
    bool followSongs(const SharedSongs& songs);
    std::vector<std::size_t> currentFound();
    void sync();
    // The rows of the songs found now, told to the view when they or the found songs changed.
    void show(bool rowsChanged);
    // An edit inside a song (its lyrics) can change what a search finds, not the library's list.
    void followSongEdit();

    AppState& state_;
    songs::SongSearch search_;
    std::vector<std::size_t> found_; // indexes into the library's songs, one per row
    std::vector<Row> rows_;
    std::vector<std::shared_ptr<const Song>> rowSongs_; // held, so an address is never reused
    std::vector<Row> songRows_;                         // the row of each song of the library
};

} // namespace cantiva
