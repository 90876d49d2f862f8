// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/state/editor_annotation_model.hpp"

#include "core/editor/board_model.hpp"
#include "core/editor/char_keys.hpp"
#include "core/editor/reading_marks.hpp"
#include "render/shown_text.hpp"

namespace cantiva {

// Builds the full row list, then picks the smallest update: none when the rows are equal, row
// removals when some were only taken out, otherwise a model reset.
void AnnotationListModel::setSong(const Song& song) {
    const auto lines = lyricsLines(song.lyrics);
    std::vector<Row> rows;
    rows.reserve(song.annotations.size());
    for (const auto& a : song.annotations) {
        rows.push_back({QString::fromStdString(a.id),
                        readingKindOf(a) ? QStringLiteral("注音")
                        : a.isMark()     ? QStringLiteral("标注")
                                         : QStringLiteral("备注"),
                        shownText(chipText(a.text)),
                        QStringLiteral("对象：") + shownText(charsAtKeys(sortCharKeys(a.keys), lines)),
                        QString::fromStdString(a.type)});
    }
    if (rows == rows_)
        return;
    if (!removeDeletedRows(rows)) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
}

// When `next` is the current rows with some taken out (a deletion), removes just those, so the
// entries that stay keep their delegates and the list its place.
bool AnnotationListModel::removeDeletedRows(const std::vector<Row>& next) {
    if (next.size() >= rows_.size())
        return false;
    // Matches `next` in order against the current rows. With rows A B C D and next A D, kept
    // becomes true, false, false, true and j ends at 2.
    std::vector<bool> kept(rows_.size(), false);
    std::size_t j = 0;
    for (std::size_t i = 0; i < rows_.size() && j < next.size(); ++i)
        if (rows_[i] == next[j]) {
            kept[i] = true;
            ++j;
        }
    // An edited, added or reordered row leaves j short. Nothing has been removed yet, so the
    // caller can still reset from intact rows.
    if (j != next.size())
        return false;
    // Runs from the end, so the earlier rows' numbers stay valid.
    for (std::size_t end = rows_.size(); end > 0;) {
        if (kept[end - 1]) {
            --end;
            continue;
        }
        // Widens the run down to the nearest kept row. In A B C D with A and D kept, end is 3 and
        // begin stops at 1, so B and C go in one removal.
        std::size_t begin = end;
        while (begin > 0 && !kept[begin - 1])
            --begin;
        // The last row is inclusive here, hence end - 1, while erase takes an exclusive end.
        beginRemoveRows({}, static_cast<int>(begin), static_cast<int>(end - 1));
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(begin),
                    rows_.begin() + static_cast<std::ptrdiff_t>(end));
        endRemoveRows();
        end = begin;
    }
    // rows_ now equals `next`, so the caller has nothing to assign.
    return true;
}

int AnnotationListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant AnnotationListModel::data(const QModelIndex& index, int role) const {
    // Rejects invalid and out-of-range indexes, which keeps the row access below within rows_.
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
