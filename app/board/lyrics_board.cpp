// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/board/lyrics_board.hpp"

#include <QCursor>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QQuickWindow>
#include <algorithm>
#include <functional>

#include "app/board/board_tiles.hpp"
#include "core/editor/char_keys.hpp"
#include "qtcore/shown_text.hpp"

namespace cantiva {

namespace {

// Tiles are made this far around the visible part, so a short scroll finds them painted.
constexpr double kVisibleMargin = 256;

// Each value is stirred into the hash so far, so the order of the calls matters as well as the
// values.
void mixHash(std::uint64_t& h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}

// Doubles are compared exactly in effect: a slight shift in a position changes the signature.
// Callers cast enums and bools to the integer type, since a plain int would fit both overloads
// equally well.
void mixHash(std::uint64_t& h, double v) {
    mixHash(h, static_cast<std::uint64_t>(std::hash<double>{}(v)));
}

// What a row's tiles show, relative to the row's top; the selection is left out (it is
// repainted on its own).
RowExtent rowExtent(const BoardLayout& layout, const std::vector<BoardChip>& chips,
                    const std::vector<BoardReading>& readings, std::size_t row) {
    const BoardRow& r = layout.rows[row];
    RowExtent e;
    e.top = r.top;
    std::uint64_t h = 0;
    for (std::size_t c = r.firstCell; c < r.firstCell + r.cellCount; ++c) {
        const BoardCell& cell = layout.cells[c];
        e.cells |= cellReach(cell);
        mixHash(h, cell.x);
        // A cell at y 130 in a row with top 120 adds 10, and still does after the row moves to
        // 180, so a line inserted above does not repaint this row.
        mixHash(h, cell.y - r.top);
        mixHash(h, cell.width);
        mixHash(h, static_cast<std::uint64_t>(std::hash<std::string>{}(cell.text)));
        const CellFrame& f = cell.frame;
        for (double v : {f.borderTop, f.borderRight, f.borderBottom, f.borderLeft, f.radiusTopLeft,
                         f.radiusTopRight, f.radiusBottomRight, f.radiusBottomLeft})
            mixHash(h, v);
        for (BorderTint t : {f.tintTop, f.tintRight, f.tintBottom, f.tintLeft})
            mixHash(h, static_cast<std::uint64_t>(t));
        mixHash(h, static_cast<std::uint64_t>(cell.isSpace));
    }
    e.cellsSignature = h;
    // Starting afresh keeps the two signatures apart, so a change in the chips alone leaves the
    // cells' tiles as they are.
    h = 0;
    for (const BoardChip& chip : chips) {
        e.chips |= chipReach(chip);
        mixHash(h, chip.x);
        mixHash(h, chip.y - r.top);
        mixHash(h, chip.width);
        mixHash(h, static_cast<std::uint64_t>(std::hash<std::string>{}(chip.text)));
        mixHash(h, static_cast<std::uint64_t>(chip.mark));
    }
    // Readings are painted by the chip tiles, so they must count in that kind's extent and
    // signature.
    for (const BoardReading& reading : readings) {
        e.chips |= readingReach(reading);
        mixHash(h, reading.x);
        mixHash(h, reading.y - r.top);
        mixHash(h, reading.fit.scaleX);
        mixHash(h, reading.fit.letterSpacing);
        mixHash(h, static_cast<std::uint64_t>(reading.fit.pixelSize));
        mixHash(h, static_cast<std::uint64_t>(std::hash<std::string>{}(reading.text)));
    }
    e.chipsSignature = h;
    return e;
}

} // namespace

LyricsBoard::LyricsBoard(QQuickItem* parent)
    : QQuickItem(parent), fonts_(BoardFonts::standard()),
      tiles_(std::make_unique<BoardTiles>(this, static_cast<const TileSource*>(this))) {
    // The board draws nothing itself; its child tiles do, calling back into paintTile.
    setFlag(ItemHasContents, false);
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptHoverEvents(true);
    connect(&animations_, &CellAnimations::cellChanged, this, &LyricsBoard::repaintCell);
}

LyricsBoard::~LyricsBoard() {
    // No cell change may reach repaintCell while the members it uses are being destroyed.
    animations_.disconnect(this);
}

void LyricsBoard::setAppState(AppState* state) {
    if (state_ == state)
        return;
    // The former state's signals must stop first, or they would go on rebuilding the board from
    // the new one.
    for (const auto& c : stateConnections_)
        disconnect(c);
    stateConnections_.clear();
    state_ = state;
    if (state) {
        stateConnections_.push_back(
            connect(state, &AppState::activeSongChanged, this, &LyricsBoard::onSongChanged));
        stateConnections_.push_back(
            connect(state, &AppState::selectionChanged, this, &LyricsBoard::onSelectionChanged));
        // The signals tell only of later changes, so the song and selection already present are
        // taken over here.
        rebuild(state->active(), state->selection().selectedKeys);
    }
    emit appStateChanged();
}

void LyricsBoard::setScroller(QQuickItem* scroller) {
    if (scroller_ == scroller)
        return;
    scroller_ = scroller;
    trackPosition();
    emit scrollerChanged();
}

void LyricsBoard::onSongChanged() {
    const Song& song = state_->active();
    // A rebuild drops hover and transitions, so it is skipped when nothing the board shows differs
    // from the copies kept by the last one.
    if (song.id == songId_ && song.lyrics == lyrics_ && song.annotations == annotations_)
        return;
    rebuild(song, state_->selection().selectedKeys);
}

void LyricsBoard::onSelectionChanged() {
    refreshSelection(state_->selection().selectedKeys);
}

void LyricsBoard::rebuild(const Song& song, const std::vector<CharKey>& selectedKeys) {
    // Tiles that show a hover, a transition or the selection go back to the resting look.
    std::vector<std::size_t> looks = animations_.moving();
    looks.insert(looks.end(), selectedCells_.begin(), selectedCells_.end());
    if (hovered_ >= 0)
        looks.push_back(static_cast<std::size_t>(hovered_));
    repaintRowsOf(looks);
    animations_.clear();
    hovered_ = -1;
    lastEntered_ = -1;

    songId_ = song.id;
    lyrics_ = song.lyrics;
    annotations_ = song.annotations;
    index_ = buildAnnotationIndex(annotations_);

    const QFontMetricsF charMetrics(fonts_.character);
    BoardMeasure measure;
    measure.charWidth = [&](const std::string& ch) {
        auto [it, added] = charWidths_.try_emplace(ch, 0.0);
        if (added)
            it->second = charMetrics.horizontalAdvance(shownText(ch));
        return it->second;
    };
    measure.commaWidth = QFontMetricsF(fonts_.comma).horizontalAdvance(QStringLiteral("，"));
    layout_ = layoutBoard(lyrics_, index_, measure);

    const QFontMetricsF chipMetrics(fonts_.chip);
    ChipTextMeasure chipMeasure;
    chipMeasure.width = [&](std::string_view text) { return chipMetrics.horizontalAdvance(shownText(text)); };
    chipMeasure.elide = [&](std::string_view text, double maxWidth) {
        return chipMetrics.elidedText(shownText(text), Qt::ElideRight, maxWidth).toStdString();
    };
    chips_ = stackChips(layout_, annotations_, chipMeasure);
    readings_ = placeReadings(layout_, annotations_, [this](std::string_view text, int pixelSize) {
        return QFontMetricsF(fonts_.reading(pixelSize)).horizontalAdvance(shownText(text));
    });

    contentRight_ = layout_.contentWidth;
    std::vector<RowExtent> extents;
    extents.reserve(layout_.rows.size());
    for (std::size_t r = 0; r < layout_.rows.size(); ++r) {
        extents.push_back(rowExtent(layout_, chips_[r], readings_[r], r));
        for (const BoardChip& chip : chips_[r])
            contentRight_ = std::max(contentRight_, chip.x + chip.width);
    }

    selectedCells_.clear();
    for (std::size_t i : applySelection(layout_, selectedKeys))
        selectedCells_.push_back(i);
    setImplicitHeight(layout_.height);
    tiles_->setRows(std::move(extents));
    repaintRowsOf(selectedCells_);
    ++layoutRevision_;
    emit layoutChanged();
}

QRectF LyricsBoard::lineRect(int line) const {
    if (line < 0 || static_cast<std::size_t>(line) >= layout_.rows.size())
        return {};
    const BoardRow& row = layout_.rows[static_cast<std::size_t>(line)];
    const double left = board::kBorder + board::kPadX - 8;
    const double right = std::max(width() - board::kBorder - board::kPadX + 8, row.contentRight + 8);
    return {left, row.top + 2, right - left, row.height - 4};
}

// Only the cells returned by applySelection get a transition; the list of selected cells is then
// made anew from the keys, skipping those not in this layout.
void LyricsBoard::refreshSelection(const std::vector<CharKey>& selectedKeys) {
    for (std::size_t i : applySelection(layout_, selectedKeys)) {
        const double target = layout_.cells[i].selected ? 1 : 0;
        // The layout already holds the new state, so the resting value passed is the opposite one:
        // a cell just selected has target 1 and starts from 0.
        animations_.setTarget(i, CellAnimations::Look::Selected, target, 1 - target);
    }
    selectedCells_.clear();
    for (const auto& key : selectedKeys)
        if (const auto it = layout_.cellByKey.find(key); it != layout_.cellByKey.end())
            selectedCells_.push_back(it->second);
}

// Hover and selection show only in the cell tiles, so the chips above are not repainted. An index
// past the end of the layout is ignored.
void LyricsBoard::repaintCell(std::size_t cell) {
    if (cell < layout_.cells.size())
        tiles_->repaintArea(layout_.cells[cell].line, TileKind::Cells, cellReach(layout_.cells[cell]));
}

void LyricsBoard::repaintRowsOf(const std::vector<std::size_t>& cells) {
    for (std::size_t c : cells)
        if (c < layout_.cells.size())
            tiles_->repaintRow(layout_.cells[c].line);
}

// ----- what is visible ------------------------------------------------------------------------

QRectF LyricsBoard::visibleArea() const {
    const QQuickWindow* w = window();
    if (!w || !isVisible())
        return {};
    QRectF view(QPointF(0, 0), QSizeF(w->size()));
    if (scroller_)
        view &= scroller_->mapRectToScene(QRectF(0, 0, scroller_->width(), scroller_->height()));
    return mapRectFromScene(view).adjusted(-kVisibleMargin, -kVisibleMargin, kVisibleMargin, kVisibleMargin);
}

void LyricsBoard::trackPosition() {
    // The chain of ancestors may have changed, so the connections are dropped and made again from
    // the current parents.
    for (const auto& c : positionConnections_)
        disconnect(c);
    positionConnections_.clear();
    // polish() only marks the board, so many moves within a frame end in a single updatePolish.
    const auto again = [this] { polish(); };
    // Scrolling moves the scroller's content item, an ancestor; layout changes above move others.
    for (QQuickItem* item = parentItem(); item; item = item->parentItem()) {
        positionConnections_.push_back(connect(item, &QQuickItem::xChanged, this, again));
        positionConnections_.push_back(connect(item, &QQuickItem::yChanged, this, again));
        positionConnections_.push_back(connect(item, &QQuickItem::widthChanged, this, again));
        positionConnections_.push_back(connect(item, &QQuickItem::heightChanged, this, again));
        positionConnections_.push_back(connect(item, &QQuickItem::visibleChanged, this, again));
        // This slot drops the very connection that called it, along with the rest of the list.
        // Queuing it lets the parent's signal finish first.
        positionConnections_.push_back(connect(
            item, &QQuickItem::parentChanged, this, [this] { trackPosition(); }, Qt::QueuedConnection));
    }
    polish();
}

void LyricsBoard::updatePolish() {
    tiles_->show(visibleArea());
}

void LyricsBoard::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        pressRegistration_.moveTo(value.window);
    // A new parent or window means other ancestors to follow. A change of visibility leaves them
    // as they are and needs just a new choice of tiles.
    if (change == ItemParentHasChanged || change == ItemSceneChange)
        trackPosition();
    else if (change == ItemVisibleHasChanged)
        polish();
}

void LyricsBoard::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    polish();
}

// ----- painting -------------------------------------------------------------------------------

void LyricsBoard::paintTile(QPainter& painter, TileKind kind, std::size_t row, const QRectF& area) const {
    // The row indexes three lists below, so a number beyond the layout paints nothing.
    if (row >= layout_.rows.size())
        return;
    if (kind == TileKind::Chips) {
        // Readings come first, so chips lie over them where they meet.
        for (const BoardReading& reading : readings_[row])
            if (readingReach(reading).intersects(area))
                paintBoardReading(painter, fonts_, reading);
        for (const BoardChip& chip : chips_[row])
            if (chipReach(chip).intersects(area))
                paintBoardChip(painter, fonts_, chip);
        return;
    }
    const BoardRow& r = layout_.rows[row];
    for (std::size_t c = r.firstCell; c < r.firstCell + r.cellCount; ++c) {
        const BoardCell& cell = layout_.cells[c];
        // Tested by the full reach and not the cell's box, so a neighbour's shadow that falls into
        // a partly repainted area is drawn again.
        if (!cellReach(cell).intersects(area))
            continue;
        // While a transition runs its value counts; otherwise the look is fully on or off, taken
        // from hovered_ here and from the cell's own flag below.
        const double hover =
            animations_.value(c, CellAnimations::Look::Hover, static_cast<int>(c) == hovered_ ? 1 : 0);
        const double selected = animations_.value(c, CellAnimations::Look::Selected, cell.selected ? 1 : 0);
        paintBoardCell(painter, fonts_, cell, hover, selected);
    }
}

// Takes a cell index, or -1 for none. The resting values passed are those before the change: the
// old cell fades from 1, the new one from 0. Returning early on the same cell keeps pointer moves
// inside it from doing any work.
void LyricsBoard::setHovered(int cell) {
    if (cell == hovered_)
        return;
    if (hovered_ >= 0)
        animations_.setTarget(static_cast<std::size_t>(hovered_), CellAnimations::Look::Hover, 0, 1);
    hovered_ = cell;
    if (cell >= 0)
        animations_.setTarget(static_cast<std::size_t>(cell), CellAnimations::Look::Hover, 1, 0);
    setCursor(cell >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// ----- hit testing and the gesture ------------------------------------------------------------

int LyricsBoard::elementAt(QPointF local) const {
    // Rows are ordered top to bottom; find the row by its vertical extent, then the element.
    const auto row = std::lower_bound(layout_.rows.begin(), layout_.rows.end(), local.y(),
                                      [](const BoardRow& r, double y) { return r.top + r.height <= y; });
    // A row's bottom edge belongs to the next row: with rows from 0 to 50 and 60 to 110, y 50
    // picks the second. A point in the gap gets this far too, but no cell box contains it, so the
    // result is -1.
    if (row == layout_.rows.end() || row->cellCount == 0)
        return -1;
    for (std::size_t c = row->firstCell; c < row->firstCell + row->cellCount; ++c) {
        const BoardCell& cell = layout_.cells[c];
        // Cells run from left to right, so once one starts beyond the point no later one can hold
        // it.
        if (cell.x > local.x())
            break;
        if (QRectF(cell.x, cell.y, cell.width, cell.height).contains(local))
            return static_cast<int>(c);
    }
    return -1;
}

// Spaces count as elements but can be neither hovered nor selected, so here they give -1 like
// empty ground.
int LyricsBoard::cellAt(QPointF local) const {
    const int e = elementAt(local);
    return e >= 0 && !layout_.cells[static_cast<std::size_t>(e)].isSpace ? e : -1;
}

// A cell that lies outside the item's own rectangle still receives the pointer.
bool LyricsBoard::contains(const QPointF& point) const {
    return QQuickItem::contains(point) || elementAt(point) >= 0;
}

bool LyricsBoard::hitsCellOrSpace(QPointF scenePos) const {
    return isVisible() && elementAt(mapFromScene(scenePos)) >= 0;
}

void LyricsBoard::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!state_)
        return;
    if (ctrlSeeks_ && (event->modifiers() & Qt::ControlModifier)) {
        const double y = event->position().y();
        for (std::size_t r = 0; r < layout_.rows.size(); ++r)
            if (y >= layout_.rows[r].top &&
                y < layout_.rows[r].top + layout_.rows[r].height + board::kRowGap) {
                emit lineSeekRequested(static_cast<int>(r));
                return;
            }
    }
    const int e = elementAt(event->position());
    if (e >= 0 && !layout_.cells[static_cast<std::size_t>(e)].isSpace) {
        setKeepMouseGrab(true);
        grabbing_ = true;
        lastEntered_ = e;
        setHovered(e);
        state_->setSelection(pressCell(state_->selection(), layout_.cells[static_cast<std::size_t>(e)].key));
    } else {
        // Spaces, the rows' own background and the board's: the press goes no further.
        state_->setSelection(clearSelection());
    }
}

void LyricsBoard::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    const int c = cellAt(event->position());
    setHovered(c);
    // Only a change of cell extends the selection. Passing over a gap or space records -1, so
    // returning to the same cell counts as entering it again.
    if (c == lastEntered_)
        return;
    lastEntered_ = c;
    if (c >= 0 && state_ && state_->selection().isDragging)
        state_->setSelection(enterCell(state_->selection(), layout_.cells[static_cast<std::size_t>(c)].key));
}

void LyricsBoard::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    setHovered(cellAt(event->position()));
    endDrag();
}

void LyricsBoard::mouseUngrabEvent() {
    // Losing the pointer (a window-modal box, the window losing the mouse) ends the gesture as a
    // release would, so the board never stays in a drag that no release can end.
    if (grabbing_)
        endDrag();
}

void LyricsBoard::endDrag() {
    // Lowered first because Qt also reports the loss of the grab after a normal release;
    // mouseUngrabEvent must then find the gesture already over and not end it twice.
    grabbing_ = false;
    lastEntered_ = -1;
    setKeepMouseGrab(false);
    if (!state_)
        return;
    auto outcome = releasePointer(state_->selection());
    state_->setSelection(outcome.selection);
    // Without keys there is no anchor to place and the released selection stands as it is.
    if (outcome.placeKeys.empty())
        return;
    // The anchor is placed one frame later, once the view shows the finished selection.
    QQuickWindow* w = window();
    // Without a window no frame will come, so the anchor is placed at once.
    if (!w) {
        placeAnchor(outcome.placeKeys);
        return;
    }
    // The callback owns its keys, as outcome is gone by then. It runs for one frame only and is
    // dropped if the board is destroyed first.
    connect(
        w, &QQuickWindow::afterAnimating, this,
        [this, keys = std::move(outcome.placeKeys)] { placeAnchor(keys); }, Qt::SingleShotConnection);
    // A still window might not draw another frame by itself, so one is requested.
    w->update();
}

void LyricsBoard::placeAnchor(const std::vector<CharKey>& keys) {
    if (!state_)
        return;
    QQuickItem* scroller = scroller_;
    const CellBoxLookup lookup = [&](const CharKey& key) -> std::optional<CellBox> {
        const auto it = layout_.cellByKey.find(key);
        if (it == layout_.cellByKey.end() || !isVisible())
            return std::nullopt;
        const BoardCell& c = layout_.cells[it->second];
        const QRectF local(c.x, c.y, c.width, c.height);
        const QRectF r = scroller ? mapRectToItem(scroller, local) : mapRectToScene(local);
        return CellBox{r.left(), r.top(), r.right(), r.bottom()};
    };
    const double scrollX = scroller ? scrollX_ : 0;
    const double scrollY = scroller ? scrollY_ : 0;
    state_->setSelection(placeMenuAnchor(state_->selection(), keys, lookup, scrollX, scrollY));
}

void LyricsBoard::hoverMoveEvent(QHoverEvent* event) {
    setHovered(cellAt(event->position()));
}

void LyricsBoard::hoverLeaveEvent(QHoverEvent*) {
    setHovered(-1);
}

} // namespace cantiva
