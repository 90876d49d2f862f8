// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The songs of the library as a list model for the sidebar, in the order of `songs`. It follows
// AppState's libraryChanged with the smallest change it can name (insert, remove, move, data).
#pragma once

#include <QAbstractListModel>
#include <QString>
#include <vector>

#include "core/library/song.hpp"

namespace cantiva {

class AppState;

class SongListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { SongIdRole = Qt::UserRole + 1, NameRole, IsFavoriteRole, IsPinnedRole };
    Q_ENUM(Role)

    explicit SongListModel(AppState& state, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Index of the song with that id, or -1.

private:
    struct Row {
        QString id;
        QString name;
        bool isFavorite = false;
        bool isPinned = false;
        bool operator==(const Row&) const = default;
    };
    static std::vector<Row> rowsOf(const LibraryState& library);
    void sync();

    AppState& state_;
    std::vector<Row> rows_;
};

} // namespace cantiva
