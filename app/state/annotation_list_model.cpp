// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/state/annotation_list_model.hpp"

#include "core/editor/board_model.hpp"
#include "core/editor/char_keys.hpp"
#include "core/editor/reading_groups.hpp"
#include "core/editor/reading_marks.hpp"
#include "qtcore/shown_text.hpp"

namespace cantiva {

void AnnotationListModel::setSong(const Song& song) {
    const auto lines = lyricsLines(song.lyrics);
    std::vector<Row> rows;
    rows.reserve(song.annotations.size());
    // The readings of a kind are one entry, where the first of them stands.
    const std::vector<ReadingGroup> groups = readingGroups(song);
    for (std::size_t i = 0; i < song.annotations.size(); ++i) {
        const Annotation& a = song.annotations[i];
        if (readingKindOf(a)) {
            for (const ReadingGroup& g : groups)
                if (g.first == i)
                    rows.push_back(
                        {QString::fromStdString(readingGroupId(g.kind)), QStringLiteral("注音"),
                         QString::fromStdString(readingGroupText(g)),
                         QStringLiteral("对象：") + shownText(charsAtKeys(sortCharKeys(g.keys), lines)),
                         QStringLiteral("mark")});
            continue;
        }
        rows.push_back({QString::fromStdString(a.id),
                        a.isMark() ? QStringLiteral("标注") : QStringLiteral("备注"),
                        shownText(chipText(a.text)),
                        QStringLiteral("对象：") + shownText(charsAtKeys(sortCharKeys(a.keys), lines)),
                        QString::fromStdString(a.type)});
    }
    if (rows == rows_)
        return;
    // Fewer entries (a deletion): only those go, so the entries that stay keep their items and
    // the list its place. Anything else is laid out afresh, which the list does at once (inserted
    // rows wait for its next layout): an added entry is listed as its mark is drawn.
    if (rows.size() < rows_.size()) {
        followRows(rows_, rows);
        return;
    }
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int AnnotationListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant AnnotationListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& r = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case IdRole:
        return r.id;
    case BadgeRole:
        return r.badge;
    case TextRole:
    case Qt::DisplayRole:
        return r.text;
    case TargetRole:
        return r.target;
    case TypeRole:
        return r.type;
    default:
        return {};
    }
}

QHash<int, QByteArray> AnnotationListModel::roleNames() const {
    return {{IdRole, "annotationId"},
            {BadgeRole, "badge"},
            {TextRole, "text"},
            {TargetRole, "target"},
            {TypeRole, "type"}};
}

} // namespace cantiva
