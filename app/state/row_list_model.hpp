// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A list model over a vector of rows, each named by an id, that follows a new list of rows with
// the smallest changes it can name: the rows that come again in the same order stay (their items
// in the view stay too), the others go and the new ones come in runs, and a row that stayed but
// changed is told as changed data. Never a reset: a reset drops the view's items and its place.
#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QString>
#include <vector>

namespace cantiva {

class RowListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

protected:
    // `rows` becomes `next`; Row has `id` (a QString) and ==.
    template <typename Row> void replaceRows(std::vector<Row>& rows, const std::vector<Row>& next);
    // `rows` and `next` name the same ids in the same order: each row that differs is taken and
    // told as changed data.
    template <typename Row> void takeChangedData(std::vector<Row>& rows, const std::vector<Row>& next);
};

template <typename Row> void RowListModel::replaceRows(std::vector<Row>& rows, const std::vector<Row>& next) {
    QHash<QString, int> place;
    for (std::size_t i = 0; i < next.size(); ++i)
        place.insert(next[i].id, static_cast<int>(i));
    // Rows that come again in the same order as before stay; the others go, in runs from the end.
    std::vector<bool> keep(rows.size());
    for (std::size_t i = 0, last = 0, any = 0; i < rows.size(); ++i) {
        const auto it = place.constFind(rows[i].id);
        if (it != place.cend() && (!any || static_cast<std::size_t>(*it) > last)) {
            keep[i] = true;
            last = static_cast<std::size_t>(*it);
            any = 1;
        }
    }
    for (int i = static_cast<int>(rows.size()) - 1; i >= 0;) {
        if (keep[static_cast<std::size_t>(i)]) {
            --i;
            continue;
        }
        const int end = i;
        while (i >= 0 && !keep[static_cast<std::size_t>(i)])
            --i;
        beginRemoveRows({}, i + 1, end);
        rows.erase(rows.begin() + i + 1, rows.begin() + end + 1);
        endRemoveRows();
    }
    // What stayed is now in the order of `next`: the new rows come in, in runs.
    std::size_t at = 0;
    for (std::size_t j = 0; j < next.size();) {
        if (at < rows.size() && rows[at].id == next[j].id) {
            ++at, ++j;
            continue;
        }
        const std::size_t start = j;
        while (j < next.size() && !(at < rows.size() && rows[at].id == next[j].id))
            ++j;
        beginInsertRows({}, static_cast<int>(at), static_cast<int>(at + (j - start)) - 1);
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at),
                    next.begin() + static_cast<std::ptrdiff_t>(start),
                    next.begin() + static_cast<std::ptrdiff_t>(j));
        endInsertRows();
        at += j - start;
    }
    takeChangedData(rows, next); // rows that stayed may have changed in the same step
}

template <typename Row>
void RowListModel::takeChangedData(std::vector<Row>& rows, const std::vector<Row>& next) {
    for (std::size_t i = 0; i < next.size(); ++i) {
        if (!(rows[i] == next[i])) {
            rows[i] = next[i];
            const QModelIndex changed = index(static_cast<int>(i));
            emit dataChanged(changed, changed);
        }
    }
}

} // namespace cantiva
