// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A list model over a vector of rows, each named by an id, that follows a new list of rows with
// the smallest changes it can name: one row that moved is a move; otherwise the rows that come
// again in the same order stay (their items in the view stay too), the others go and the new ones
// come in runs; a row that stayed but changed is told as changed data. Never a reset: a reset
// drops the view's items and its place.
#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QString>
#include <algorithm>
#include <vector>

namespace cantiva {

class RowListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

protected:
    // `rows` becomes `next`; Row has `id` (a QString) and ==.
    template <typename Row> void followRows(std::vector<Row>& rows, const std::vector<Row>& next);

private:
    // One row moved up or down and the others kept their order: it is told as a move, so its
    // item in the view moves with it. False, and nothing changed, otherwise.
    template <typename Row> bool moveOneRow(std::vector<Row>& rows, const std::vector<Row>& next);
    template <typename Row> void replaceRows(std::vector<Row>& rows, const std::vector<Row>& next);
    // `rows` and `next` name the same ids in the same order: each row that differs is taken and
    // told as changed data.
    template <typename Row> void takeChangedData(std::vector<Row>& rows, const std::vector<Row>& next);
};

template <typename Row> void RowListModel::followRows(std::vector<Row>& rows, const std::vector<Row>& next) {
    const auto sameId = [](const Row& a, const Row& b) { return a.id == b.id; };
    if (rows.size() == next.size() && std::equal(rows.begin(), rows.end(), next.begin(), sameId)) {
        takeChangedData(rows, next);
        return;
    }
    if (!moveOneRow(rows, next))
        replaceRows(rows, next);
    takeChangedData(rows, next); // rows that stayed may have changed in the same step
}

template <typename Row> bool RowListModel::moveOneRow(std::vector<Row>& rows, const std::vector<Row>& next) {
    if (rows.size() != next.size())
        return false;
    // First and last places where the id lists differ.
    std::size_t head = 0, last = rows.size() - 1;
    while (rows[head].id == next[head].id)
        ++head;
    while (rows[last].id == next[last].id)
        --last;
    // Rows head..last differ: the first went down to the end of them, or the last up to the start.
    bool down = rows[head].id == next[last].id, up = rows[last].id == next[head].id;
    for (std::size_t i = head; (down || up) && i < last; ++i) {
        down = down && rows[i + 1].id == next[i].id;
        up = up && rows[i].id == next[i + 1].id;
    }
    if (!down && !up)
        return false;
    const int from = static_cast<int>(down ? head : last);
    const int to = static_cast<int>(down ? last : head);
    beginMoveRows({}, from, from, {}, down ? to + 1 : to);
    Row moved = std::move(rows[static_cast<std::size_t>(from)]);
    rows.erase(rows.begin() + from);
    rows.insert(rows.begin() + to, std::move(moved));
    endMoveRows();
    return true;
}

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
