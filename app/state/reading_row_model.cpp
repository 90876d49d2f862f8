// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/state/reading_row_model.hpp"

#include <QStringList>
#include <QVariantMap>

namespace cantiva {

void ReadingRowModel::setRows(const std::vector<ReadingRow>* rows, bool byLine) {
    beginResetModel();
    rows_ = rows;
    groupStarts_.clear();
    groupOf_.clear();
    const std::size_t n = rows ? rows->size() : 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i == 0 || !byLine || (*rows)[i].line != (*rows)[i - 1].line)
            groupStarts_.push_back(i);
        groupOf_.push_back(static_cast<int>(groupStarts_.size()) - 1);
    }
    // The end mark lets data() read the start of the next row even for the last one. Null or empty
    // rows leave just {0}, which counts as no rows.
    groupStarts_.push_back(n);
    endResetModel();
}

void ReadingRowModel::pickChanged(std::size_t index) {
    if (index >= groupOf_.size())
        return;
    // A row's cells are one value, so a single pick reports the whole dialog row as changed.
    const QModelIndex at = this->index(groupOf_[index]);
    emit dataChanged(at, at, {CellsRole});
}

int ReadingRowModel::rowCount(const QModelIndex& parent) const {
    // Before the first setRows() there is no end mark, and the subtraction would give -1.
    return parent.isValid() || groupStarts_.empty() ? 0 : static_cast<int>(groupStarts_.size()) - 1;
}

QVariant ReadingRowModel::data(const QModelIndex& index, int role) const {
    if (role != CellsRole || !index.isValid() || index.row() >= rowCount())
        return {};
    QVariantList cells;
    for (auto i = groupStarts_[index.row()]; i < groupStarts_[index.row() + 1]; ++i) {
        const ReadingRow& row = (*rows_)[i];
        QStringList candidates;
        for (auto c : row.candidates)
            candidates << QString::fromUtf8(c.data(), static_cast<qsizetype>(c.size()));
        cells << QVariantMap{{QStringLiteral("index"), static_cast<int>(i)},
                             {QStringLiteral("character"), QString::fromStdString(row.character)},
                             {QStringLiteral("candidates"), candidates},
                             {QStringLiteral("common"), static_cast<int>(row.commonCount)},
                             {QStringLiteral("typed"), QString::fromStdString(row.typed)},
                             {QStringLiteral("picked"), static_cast<int>(row.picked)}};
    }
    return cells;
}

QHash<int, QByteArray> ReadingRowModel::roleNames() const {
    return {{CellsRole, "cells"}};
}

} // namespace cantiva
