// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The annotation list of the active song: one row per annotation in stored order, with its
// badge, text and target characters.
#pragma once

#include <QAbstractListModel>
#include <QQmlEngine>
#include <vector>

#include "core/library/song.hpp"

namespace cantiva {

struct ForeignItemModel {
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};

class AnnotationListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { IdRole = Qt::UserRole + 1, BadgeRole, TextRole, TargetRole, TypeRole };

    using QAbstractListModel::QAbstractListModel;
    void setSong(const Song& song);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Row {
        QString id, badge, text, target, type;
        bool operator==(const Row&) const = default;
    };
    bool removeDeletedRows(const std::vector<Row>& next);
    std::vector<Row> rows_;
};

} // namespace cantiva
