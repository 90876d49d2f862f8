// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The lyrics board: the active song's lines as rows of character cells, with the selection,
// the bracket borders of marks and notes and their label chips. It runs the pointer gesture of
// the selection (press, drag across cells, release anywhere) and places the floating menu.
// Only the part of the board that the window's scroller can show is painted, in tiles (BoardTiles); a change
// repaints the tiles whose content changed.
#pragma once

#include <QFont>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/board/board_layer.hpp"
#include "app/board/board_painter.hpp"
#include "app/board/cell_animations.hpp"
#include "app/input/press_targets.hpp"
#include "app/state/app_state.hpp"
#include "core/editor/board_model.hpp"
#include "core/editor/chip_stack.hpp"
#include "core/library/library_state.hpp"

namespace cantiva {

class BoardTiles;

class LyricsBoard : public QQuickItem, private TileSource, private PressTarget {
    Q_OBJECT
    QML_ELEMENT
    // Where the song and the selection come from, and where the gesture sends its changes.
    Q_PROPERTY(cantiva::AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    // The window's scroller (the Flickable everything scrolls in): the menu anchor is a position within its
    // content, and only what lies in its view is painted.
    Q_PROPERTY(QQuickItem* scroller READ scroller WRITE setScroller NOTIFY scrollerChanged)
    // Its scroll offset (its contentX and contentY), bound in QML.
    Q_PROPERTY(qreal scrollX MEMBER scrollX_ NOTIFY scrollChanged)
    Q_PROPERTY(qreal scrollY MEMBER scrollY_ NOTIFY scrollChanged)
    // Right edge of everything drawn, chips included: content past the board's width overflows.
    Q_PROPERTY(qreal contentRight READ contentRight NOTIFY layoutChanged)
    // Counts the layouts, so that a binding over lineRect() follows every new one.
    Q_PROPERTY(int layoutRevision READ layoutRevision NOTIFY layoutChanged)
    // While set, Ctrl and a press on a row asks for that line's time (lineSeekRequested) instead
    // of selecting: on for a song with a recording and timed lines.
    Q_PROPERTY(bool ctrlSeeks MEMBER ctrlSeeks_ NOTIFY ctrlSeeksChanged)

public:
    explicit LyricsBoard(QQuickItem* parent = nullptr);
    ~LyricsBoard() override;

    AppState* appState() const { return state_; }
    void setAppState(AppState* state);
    QQuickItem* scroller() const { return scroller_; }
    void setScroller(QQuickItem* scroller);
    qreal contentRight() const { return contentRight_; }
    int layoutRevision() const { return layoutRevision_; }
    // A line's row across the board (board-local); empty for a line it does not have.
    Q_INVOKABLE QRectF lineRect(int line) const;

    bool contains(const QPointF& point) const override;

    // Lays the board out for a song and a selection (public for the benchmark).
    void rebuild(const Song& song, const std::vector<CharKey>& selectedKeys = {});
    void refreshSelection(const std::vector<CharKey>& selectedKeys);

signals:
    void appStateChanged();
    void scrollerChanged();
    void scrollChanged();
    void layoutChanged();
    void ctrlSeeksChanged();
    void lineSeekRequested(int line);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    friend struct LyricsBoardProbe; // what the tests read

    void paintTile(QPainter& painter, TileKind kind, std::size_t row, const QRectF& area) const override;
    bool holdsPress(QPointF scenePos) const override { return hitsCellOrSpace(scenePos); }
    // True when a press at this window position lands on a character cell or a space.
    bool hitsCellOrSpace(QPointF scenePos) const;
    const QQuickItem* pressItem() const override { return this; }

    void onSongChanged();
    void onSelectionChanged();
    int elementAt(QPointF local) const; // index into layout_.cells, -1 when none
    int cellAt(QPointF local) const;    // a character cell only
    void setHovered(int cell);
    void repaintCell(std::size_t cell);
    void repaintRowsOf(const std::vector<std::size_t>& cells);
    void endDrag();
    void placeAnchor(const std::vector<CharKey>& keys);
    void trackPosition();
    QRectF visibleArea() const;

    QPointer<AppState> state_;
    QPointer<QQuickItem> scroller_;
    qreal scrollX_ = 0;
    qreal scrollY_ = 0;
    std::vector<QMetaObject::Connection> stateConnections_;
    std::vector<QMetaObject::Connection> positionConnections_;
    std::string songId_;
    std::string lyrics_;
    std::vector<Annotation> annotations_;
    AnnotationIndex index_;
    BoardLayout layout_;
    std::vector<std::vector<BoardChip>> chips_;
    std::vector<std::vector<BoardReading>> readings_;
    std::vector<std::size_t> selectedCells_;
    double contentRight_ = 0;
    int layoutRevision_ = 0;
    bool ctrlSeeks_ = false;
    BoardFonts fonts_;
    std::unordered_map<std::string, double> charWidths_; // per distinct character, kept across changes
    CellAnimations animations_;
    std::unique_ptr<BoardTiles> tiles_;
    int hovered_ = -1;
    int lastEntered_ = -1;
    bool grabbing_ = false;
    PressTargetRegistration pressRegistration_{this};
};

} // namespace cantiva
