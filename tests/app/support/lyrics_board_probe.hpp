// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the tests read of a lyrics board: the boxes, classes and chips of its cells and rows, and
// its painted tiles. Kept out of the product class; the board names this probe its friend.
#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

#include "app/board/board_tiles.hpp"
#include "app/board/lyrics_board.hpp"
#include "qtcore/shown_text.hpp"

namespace cantiva {

struct LyricsBoardProbe {
    const LyricsBoard& board;

    // Board-local border box of the cell with that key (empty when there is none).
    QRectF cellRect(const QString& key) const {
        const BoardCell* c = cell(key);
        return c ? QRectF(c->x, c->y, c->width, c->height) : QRectF();
    }
    // Board-local box of the element (cell or space) at a line and character index.
    QRectF elementRect(int line, int ch) const {
        const BoardLayout& l = board.layout_;
        if (line < 0 || ch < 0 || static_cast<std::size_t>(line) >= l.rows.size())
            return {};
        const BoardRow& r = l.rows[static_cast<std::size_t>(line)];
        if (static_cast<std::size_t>(ch) >= r.cellCount)
            return {};
        const BoardCell& c = l.cells[r.firstCell + static_cast<std::size_t>(ch)];
        return {c.x, c.y, c.width, c.height};
    }
    QString cellClasses(const QString& key) const {
        const BoardCell* c = cell(key);
        return c ? shownText(cantiva::cellClasses(c->selected, c->markPosition, c->notePosition)) : QString();
    }
    QStringList topChips(const QString& key) const { return chipTexts(key, true); }
    QStringList bottomChips(const QString& key) const { return chipTexts(key, false); }
    qreal rowHeight(int line) const {
        const BoardLayout& l = board.layout_;
        return line >= 0 && static_cast<std::size_t>(line) < l.rows.size()
                   ? l.rows[static_cast<std::size_t>(line)].height
                   : 0;
    }
    // Painted tiles that exist now (they follow the visible part of the page).
    std::size_t tileCount() const { return board.tiles_->tileCount(); }
    bool hitsCellOrSpace(QPointF scenePos) const { return board.hitsCellOrSpace(scenePos); }

private:
    const BoardCell* cell(const QString& key) const {
        const auto it = board.layout_.cellByKey.find(key.toStdString());
        return it == board.layout_.cellByKey.end() ? nullptr : &board.layout_.cells[it->second];
    }
    QStringList chipTexts(const QString& key, bool top) const {
        QStringList out;
        if (const BoardCell* c = cell(key))
            for (std::size_t a : top ? c->topChips : c->bottomChips)
                out << shownText(chipText(board.annotations_[a].text));
        return out;
    }
};

} // namespace cantiva
