// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rows of the readings dialog: one per selected character, or one per lyrics line when the
// whole song is read. Each row holds its characters as cells: the character, its candidate
// readings and the one picked.
#pragma once

#include <QAbstractListModel>
#include <vector>

#include "core/editor/reading_ops.hpp"

namespace cantiva {

class ReadingRowModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { CellsRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;
    // `rows` stays owned by the caller and must outlive the next setRows.
    void setRows(const std::vector<ReadingRow>* rows, bool byLine);
    // The pick of the character at `index` (an index into the rows) changed.
    void pickChanged(std::size_t index);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    const std::vector<ReadingRow>* rows_ = nullptr;
    std::vector<std::size_t> groupStarts_; // first character of each dialog row, then the end
    std::vector<int> groupOf_;
};

} // namespace cantiva
