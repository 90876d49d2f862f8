// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The annotation list of the active song: one row per annotation in stored order, with its
// badge, text and target characters. A deletion removes just its row: the entries that stay keep
// their items and the list its place.
#pragma once

#include <QAbstractListModel>
#include <QQmlEngine>
#include <vector>

#include "app/state/row_list_model.hpp"
#include "core/library/library_state.hpp"

namespace cantiva {

struct ForeignItemModel {
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};

class AnnotationListModel : public RowListModel {
    Q_OBJECT

public:
    enum Role { IdRole = Qt::UserRole + 1, BadgeRole, TextRole, TargetRole, TypeRole };

    using RowListModel::RowListModel;
    void setSong(const Song& song);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Row {
        QString id, badge, text, target, type;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> rows_;
};

} // namespace cantiva
