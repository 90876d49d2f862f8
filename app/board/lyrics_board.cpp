#include "app/board/lyrics_board.hpp"

#include <QCursor>
#include <QEasingCurve>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "app/board/board_layer.hpp"
#include "app/host/app_fonts.hpp"
#include "app/host/css_color.hpp"
#include "app/state/app_state.hpp"
#include "core/editor/char_keys.hpp"

namespace cantiva {

namespace {

constexpr int kTransitionMs = 140;
// Room around a row's cells for the hover lift and the selected cell's shadow (0 10 22).
constexpr double kShadowBlur = 22;
constexpr double kShadowOffsetY = 10;

struct Palette {
    QColor cellBackground = cssColor("#ffffffbf");
    QColor cellBorder = cssColor("#d5dce8");
    QColor cellText = cssColor("#111827");
    QColor hoverText = cssColor("#3730a3");
    QColor hoverBackground = cssColor("#eef2ff");
    QColor hoverBorder = cssColor("#818cf8");
    QColor selectedText = cssColor("#ffffff");
    QColor selectedBackground = cssColor("#4f46e5");
    QColor selectedBorder = cssColor("#4f46e5");
    QColor selectedShadow = cssColor("#4f46e53d");
    QColor markBorder = cssColor("#f59e0b");
    QColor noteBorder = cssColor("#3b82f6");
    QColor comma = cssColor("#a8b0bd");
    QColor chipShadow = cssColor("#0f172a14");
    QColor markChipText = cssColor("#b45309");
    QColor markChipBackground = cssColor("#fff7ed");
    QColor markChipBorder = cssColor("#fdba74");
    QColor noteChipText = cssColor("#8b5cf6");
    QColor noteChipBackground = cssColor("#f5f3ff");
    QColor noteChipBorder = cssColor("#c4b5fd");
};

const Palette& palette() {
    static const Palette p;
    return p;
}

QColor mix(const QColor& a, const QColor& b, double t) {
    if (t <= 0)
        return a;
    if (t >= 1)
        return b;
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

double ease(double t) {
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
        return c;
    }();
    return t <= 0 ? 0 : t >= 1 ? 1 : curve.valueForProgress(t);
}

struct Radii {
    QSizeF tl, tr, br, bl;
};

// A rounded rectangle with its own elliptic radius at each corner.
QPainterPath roundedPath(const QRectF& r, const Radii& radii) {
    QPainterPath p;
    p.moveTo(r.left() + radii.tl.width(), r.top());
    p.lineTo(r.right() - radii.tr.width(), r.top());
    if (!radii.tr.isEmpty())
        p.arcTo(
            QRectF(r.right() - 2 * radii.tr.width(), r.top(), 2 * radii.tr.width(), 2 * radii.tr.height()),
            90, -90);
    p.lineTo(r.right(), r.bottom() - radii.br.height());
    if (!radii.br.isEmpty())
        p.arcTo(QRectF(r.right() - 2 * radii.br.width(), r.bottom() - 2 * radii.br.height(),
                       2 * radii.br.width(), 2 * radii.br.height()),
                0, -90);
    p.lineTo(r.left() + radii.bl.width(), r.bottom());
    if (!radii.bl.isEmpty())
        p.arcTo(
            QRectF(r.left(), r.bottom() - 2 * radii.bl.height(), 2 * radii.bl.width(), 2 * radii.bl.height()),
            270, -90);
    p.lineTo(r.left(), r.top() + radii.tl.height());
    if (!radii.tl.isEmpty())
        p.arcTo(QRectF(r.left(), r.top(), 2 * radii.tl.width(), 2 * radii.tl.height()), 180, -90);
    p.closeSubpath();
    return p;
}

QSizeF inner(double radius, double horizontalBorder, double verticalBorder) {
    return {std::max(0.0, radius - horizontalBorder), std::max(0.0, radius - verticalBorder)};
}

// A soft drop shadow: stacked translucent rounded boxes that approximate a blur.
void paintShadow(QPainter& painter, const QRectF& box, double radius, double offsetY, double blur,
                 QColor colour) {
    constexpr int kSteps = 8;
    const double alpha = colour.alphaF();
    if (alpha <= 0)
        return;
    colour.setAlphaF(static_cast<float>(alpha / kSteps * 1.6));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (int i = 0; i < kSteps; ++i) {
        const double grow = blur * (static_cast<double>(i) / kSteps - 0.35);
        const QRectF r = box.translated(0, offsetY).adjusted(-grow, -grow, grow, grow);
        if (r.width() <= 0 || r.height() <= 0)
            continue;
        const double rr = std::max(0.0, radius + grow);
        painter.drawRoundedRect(r, rr, rr);
    }
}

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

LyricsBoard::LyricsBoard(QQuickItem* parent) : QQuickItem(parent), state_(AppState::instance()) {
    setFlag(ItemHasContents, false);
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptHoverEvents(true);
    charFont_ = bodyFont(20);
    commaFont_ = bodyFont(12);
    chipFont_ = bodyFont(12, QFont::Bold);
    animationTimer_.setInterval(16);
    connect(&animationTimer_, &QTimer::timeout, this, &LyricsBoard::stepAnimations);
    if (state_) {
        connect(state_, &AppState::activeSongChanged, this, &LyricsBoard::onSongChanged);
        connect(state_, &AppState::selectionChanged, this, &LyricsBoard::onSelectionChanged);
        rebuild(state_->active());
        refreshSelection(state_->selection().selectedKeys);
    }
}

LyricsBoard::~LyricsBoard() = default;

void LyricsBoard::setPage(QQuickItem* page) {
    if (page_ == page)
        return;
    page_ = page;
    emit pageChanged();
}

void LyricsBoard::onSongChanged() {
    const Song& song = state_->active();
    if (song.id == songId_ && song.lyrics == lyrics_ && song.annotations == annotations_)
        return;
    rebuild(song);
    refreshSelection(state_->selection().selectedKeys);
}

void LyricsBoard::onSelectionChanged() {
    refreshSelection(state_->selection().selectedKeys);
}

void LyricsBoard::rebuild(const Song& song) {
    songId_ = song.id;
    lyrics_ = song.lyrics;
    annotations_ = song.annotations;
    index_ = buildAnnotationIndex(annotations_);

    // Character advances are looked up once per distinct character.
    std::unordered_map<std::string, double> widths;
    const QFontMetricsF charMetrics(charFont_);
    BoardMeasure measure;
    measure.charWidth = [&](const std::string& ch) {
        auto [it, added] = widths.try_emplace(ch, 0.0);
        if (added)
            it->second = charMetrics.horizontalAdvance(qs(ch));
        return it->second;
    };
    measure.commaWidth = QFontMetricsF(commaFont_).horizontalAdvance(QStringLiteral("，"));
    layout_ = layoutBoard(lyrics_, index_, measure);

    // Chips: stacked from the median cell outwards, centred on it, cut at 260 with an ellipsis.
    const QFontMetricsF chipMetrics(chipFont_);
    const double maxText = board::kChipMaxWidth - 2 * board::kChipPadX - 2;
    std::vector<QString> texts;
    texts.reserve(annotations_.size());
    for (const auto& a : annotations_)
        texts.push_back(qs(chipText(a.text)));
    QHash<QString, double> chipWidths; // chip texts repeat (presets)
    const auto chipAdvance = [&](const QString& text) {
        auto it = chipWidths.find(text);
        if (it == chipWidths.end())
            it = chipWidths.insert(text, chipMetrics.horizontalAdvance(text));
        return it.value();
    };
    rowChips_.assign(layout_.rows.size(), {});
    for (const auto& cell : layout_.cells) {
        if (cell.topChips.empty() && cell.bottomChips.empty())
            continue;
        const double centre = cell.x + cell.width / 2;
        const auto place = [&](const std::vector<std::size_t>& chips, bool top) {
            for (std::size_t k = 0; k < chips.size(); ++k) {
                QString text = texts[chips[k]];
                const double advance = chipAdvance(text);
                // A cut chip keeps the full width; the ellipsis ends its text inside it.
                const bool cut = advance > maxText;
                if (cut)
                    text = chipMetrics.elidedText(text, Qt::ElideRight, maxText);
                const double w = cut ? board::kChipMaxWidth : advance + 2 * board::kChipPadX + 2;
                const double step = static_cast<double>(k) * (board::kChipHeight + board::kChipGap);
                const double y = top ? cell.y - board::kStackOffset - board::kChipHeight - step
                                     : cell.y + cell.height + board::kStackOffset + step;
                rowChips_[cell.line].push_back({QRectF(centre - w / 2, y, w, board::kChipHeight), text, top});
            }
        };
        place(cell.topChips, true);
        place(cell.bottomChips, false);
    }

    anims_.assign(layout_.cells.size(), {});
    moving_.clear();
    animationTimer_.stop();
    hovered_ = -1;
    lastEntered_ = -1;
    setImplicitHeight(layout_.height);
    syncLayers();
    emit layoutChanged();
}

void LyricsBoard::refreshSelection(const std::vector<CharKey>& selectedKeys) {
    for (std::size_t i : applySelection(layout_, selectedKeys)) {
        anims_[i].selectedTarget = layout_.cells[i].selected ? 1 : 0;
        animateCell(i);
    }
}

QRectF LyricsBoard::rowPaintRect(std::size_t row) const {
    const BoardRow& r = layout_.rows[row];
    if (r.cellCount == 0)
        return {};
    const BoardCell& first = layout_.cells[r.firstCell];
    const BoardCell& last = layout_.cells[r.firstCell + r.cellCount - 1];
    return QRectF(QPointF(first.x - kShadowBlur, first.y - kShadowBlur),
                  QPointF(last.x + last.width + kShadowBlur,
                          first.y + board::kCellHeight + kShadowOffsetY + kShadowBlur));
}

void LyricsBoard::syncLayers() {
    const std::size_t rows = layout_.rows.size();
    while (rowLayers_.size() > rows) {
        delete rowLayers_.back();
        rowLayers_.pop_back();
        delete chipLayers_.back();
        chipLayers_.pop_back();
    }
    while (rowLayers_.size() < rows) {
        rowLayers_.push_back(new BoardLayer(this, false));
        chipLayers_.push_back(new BoardLayer(this, true));
    }
    for (std::size_t i = 0; i < rows; ++i) {
        BoardLayer* layer = rowLayers_[i];
        layer->setRow(i);
        const QRectF rect = rowPaintRect(i).toAlignedRect();
        layer->setVisible(!rect.isEmpty());
        layer->setPosition(rect.topLeft());
        layer->setSize(rect.size());
        layer->update();

        BoardLayer* chips = chipLayers_[i];
        chips->setRow(i);
        QRectF bounds;
        for (const auto& chip : rowChips_[i])
            bounds |= chip.rect;
        bounds = bounds.adjusted(-12, -8, 12, 16).toAlignedRect(); // room for the chip shadow (0 4 10)
        chips->setVisible(!rowChips_[i].empty());
        chips->setPosition(bounds.topLeft());
        chips->setSize(bounds.size());
        chips->update();
    }
}

// ----- painting -------------------------------------------------------------------------------

void LyricsBoard::paintCell(QPainter& painter, const BoardCell& cell, const CellAnim& anim) const {
    const Palette& p = palette();
    if (cell.isSpace) {
        painter.setFont(commaFont_);
        painter.setPen(p.comma);
        painter.drawText(QRectF(cell.x, cell.y, cell.width, cell.height), Qt::AlignCenter, qs(cell.text));
        return;
    }
    const double hover = ease(anim.hover);
    const double selected = ease(anim.selected);
    const QRectF box(cell.x, cell.y - hover, cell.width, cell.height);
    const CellFrame& f = cell.frame;

    const auto tint = [&](BorderTint t) {
        const QColor base = t == BorderTint::Mark    ? p.markBorder
                            : t == BorderTint::Note  ? p.noteBorder
                            : t == BorderTint::Frame ? p.cellBorder
                                                     : QColor(0, 0, 0, 0);
        return mix(mix(base, p.hoverBorder, hover), p.selectedBorder, selected);
    };

    const Radii outer{{f.radiusTopLeft, f.radiusTopLeft},
                      {f.radiusTopRight, f.radiusTopRight},
                      {f.radiusBottomRight, f.radiusBottomRight},
                      {f.radiusBottomLeft, f.radiusBottomLeft}};
    const QRectF innerBox = box.adjusted(f.borderLeft, f.borderTop, -f.borderRight, -f.borderBottom);
    const Radii innerRadii{inner(f.radiusTopLeft, f.borderLeft, f.borderTop),
                           inner(f.radiusTopRight, f.borderRight, f.borderTop),
                           inner(f.radiusBottomRight, f.borderRight, f.borderBottom),
                           inner(f.radiusBottomLeft, f.borderLeft, f.borderBottom)};
    const QPainterPath outerPath = roundedPath(box, outer);

    if (selected > 0) {
        QColor shadow = p.selectedShadow;
        shadow.setAlphaF(static_cast<float>(shadow.alphaF() * selected));
        paintShadow(painter, box, 10, kShadowOffsetY, kShadowBlur, shadow);
    }
    painter.setPen(Qt::NoPen);
    painter.fillPath(outerPath,
                     mix(mix(p.cellBackground, p.hoverBackground, hover), p.selectedBackground, selected));

    // The border ring, each side in its own colour, sides meeting on the corner diagonals.
    QPainterPath ring = outerPath;
    ring.addPath(roundedPath(innerBox, innerRadii));
    ring.setFillRule(Qt::OddEvenFill);
    const QPointF o[4] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    const QPointF i[4] = {innerBox.topLeft(), innerBox.topRight(), innerBox.bottomRight(),
                          innerBox.bottomLeft()};
    const QColor sides[4] = {tint(f.tintTop), tint(f.tintRight), tint(f.tintBottom), tint(f.tintLeft)};
    const auto far = [](QPointF from, QPointF to) {
        return from + (to - from) * 20.0;
    }; // extend past the corner
    for (int s = 0; s < 4; ++s) {
        if (sides[s].alpha() == 0)
            continue;
        const int n = (s + 1) % 4;
        QPolygonF wedge;
        wedge << far(i[s], o[s]) << far(i[n], o[n]) << i[n] << i[s];
        QPainterPath clip;
        clip.addPolygon(wedge);
        painter.save();
        painter.setClipPath(clip, Qt::IntersectClip);
        painter.fillPath(ring, sides[s]);
        painter.restore();
    }

    painter.setFont(charFont_);
    painter.setPen(mix(mix(p.cellText, p.hoverText, hover), p.selectedText, selected));
    painter.drawText(innerBox, Qt::AlignCenter, qs(cell.text));
}

void LyricsBoard::paintRow(QPainter& painter, std::size_t row, const QRectF& clip) const {
    if (row >= layout_.rows.size())
        return;
    const BoardRow& r = layout_.rows[row];
    for (std::size_t c = r.firstCell; c < r.firstCell + r.cellCount; ++c) {
        const BoardCell& cell = layout_.cells[c];
        const QRectF reach =
            QRectF(cell.x, cell.y, cell.width, cell.height)
                .adjusted(-kShadowBlur, -kShadowBlur, kShadowBlur, kShadowBlur + kShadowOffsetY);
        if (!clip.intersects(reach))
            continue;
        paintCell(painter, cell, anims_[c]);
    }
}

void LyricsBoard::paintChips(QPainter& painter, std::size_t row) const {
    if (row >= rowChips_.size())
        return;
    const Palette& p = palette();
    painter.setFont(chipFont_);
    for (const Chip& chip : rowChips_[row]) {
        paintShadow(painter, chip.rect, 7, 4, 10, p.chipShadow);
        painter.setPen(QPen(chip.mark ? p.markChipBorder : p.noteChipBorder, 1));
        painter.setBrush(chip.mark ? p.markChipBackground : p.noteChipBackground);
        painter.drawRoundedRect(chip.rect.adjusted(0.5, 0.5, -0.5, -0.5), 6.5, 6.5);
        painter.setPen(chip.mark ? p.markChipText : p.noteChipText);
        painter.drawText(chip.rect, Qt::AlignCenter, chip.text);
    }
}

// ----- animation ------------------------------------------------------------------------------

void LyricsBoard::animateCell(std::size_t cell) {
    if (!anims_[cell].moving())
        return;
    if (std::find(moving_.begin(), moving_.end(), cell) == moving_.end())
        moving_.push_back(cell);
    if (!animationTimer_.isActive()) {
        animationClock_.start();
        animationTimer_.start();
    }
    updateCellArea(cell);
}

void LyricsBoard::stepAnimations() {
    const double step = static_cast<double>(std::max<qint64>(1, animationClock_.restart())) / kTransitionMs;
    const auto approach = [step](double& value, double target) {
        value = value < target ? std::min(target, value + step) : std::max(target, value - step);
    };
    std::vector<std::size_t> still;
    for (std::size_t cell : moving_) {
        if (cell >= anims_.size())
            continue;
        CellAnim& a = anims_[cell];
        approach(a.hover, a.hoverTarget);
        approach(a.selected, a.selectedTarget);
        updateCellArea(cell);
        if (a.moving())
            still.push_back(cell);
    }
    moving_ = std::move(still);
    if (moving_.empty())
        animationTimer_.stop();
}

void LyricsBoard::updateCellArea(std::size_t cell) {
    const BoardCell& c = layout_.cells[cell];
    BoardLayer* layer = c.line < rowLayers_.size() ? rowLayers_[c.line] : nullptr;
    if (!layer)
        return;
    const QRectF reach = QRectF(c.x, c.y, c.width, c.height)
                             .adjusted(-kShadowBlur, -kShadowBlur, kShadowBlur, kShadowBlur + kShadowOffsetY);
    layer->update(reach.translated(-layer->position()).toAlignedRect());
}

void LyricsBoard::setHovered(int cell) {
    if (cell == hovered_)
        return;
    if (hovered_ >= 0) {
        anims_[static_cast<std::size_t>(hovered_)].hoverTarget = 0;
        animateCell(static_cast<std::size_t>(hovered_));
    }
    hovered_ = cell;
    if (cell >= 0) {
        anims_[static_cast<std::size_t>(cell)].hoverTarget = 1;
        animateCell(static_cast<std::size_t>(cell));
    }
    setCursor(cell >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// ----- hit testing and the gesture ------------------------------------------------------------

int LyricsBoard::elementAt(QPointF local) const {
    // Rows are ordered top to bottom; find the row by its vertical extent, then the element.
    const auto row = std::lower_bound(layout_.rows.begin(), layout_.rows.end(), local.y(),
                                      [](const BoardRow& r, double y) { return r.top + r.height <= y; });
    if (row == layout_.rows.end() || row->cellCount == 0)
        return -1;
    for (std::size_t c = row->firstCell; c < row->firstCell + row->cellCount; ++c) {
        const BoardCell& cell = layout_.cells[c];
        if (cell.x > local.x())
            break;
        if (QRectF(cell.x, cell.y, cell.width, cell.height).contains(local))
            return static_cast<int>(c);
    }
    return -1;
}

int LyricsBoard::cellAt(QPointF local) const {
    const int e = elementAt(local);
    return e >= 0 && !layout_.cells[static_cast<std::size_t>(e)].isSpace ? e : -1;
}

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
    grabbing_ = false;
    lastEntered_ = -1;
    setKeepMouseGrab(false);
    if (!state_)
        return;
    auto outcome = releasePointer(state_->selection());
    state_->setSelection(outcome.selection);
    if (outcome.placeKeys.empty())
        return;
    // The anchor is placed one frame later, once the view shows the finished selection.
    QQuickWindow* w = window();
    if (!w) {
        placeAnchor(outcome.placeKeys);
        return;
    }
    connect(
        w, &QQuickWindow::afterAnimating, this,
        [this, keys = std::move(outcome.placeKeys)] { placeAnchor(keys); }, Qt::SingleShotConnection);
    w->update();
}

void LyricsBoard::placeAnchor(const std::vector<CharKey>& keys) {
    if (!state_)
        return;
    QQuickItem* page = page_;
    const CellBoxLookup lookup = [&](const CharKey& key) -> std::optional<CellBox> {
        const auto it = layout_.cellByKey.find(key);
        if (it == layout_.cellByKey.end() || !isVisible())
            return std::nullopt;
        const BoardCell& c = layout_.cells[it->second];
        const QRectF local(c.x, c.y, c.width, c.height);
        const QRectF r = page ? mapRectToItem(page, local) : mapRectToScene(local);
        return CellBox{r.left(), r.top(), r.right(), r.bottom()};
    };
    const double scrollX = page ? page->property("contentX").toDouble() : 0;
    const double scrollY = page ? page->property("contentY").toDouble() : 0;
    state_->setSelection(placeMenuAnchor(state_->selection(), keys, lookup, scrollX, scrollY));
}

void LyricsBoard::hoverMoveEvent(QHoverEvent* event) {
    setHovered(cellAt(event->position()));
}

void LyricsBoard::hoverLeaveEvent(QHoverEvent*) {
    setHovered(-1);
}

// ----- inspection -----------------------------------------------------------------------------

QRectF LyricsBoard::cellRect(const QString& key) const {
    const auto it = layout_.cellByKey.find(key.toStdString());
    if (it == layout_.cellByKey.end())
        return {};
    const BoardCell& c = layout_.cells[it->second];
    return {c.x, c.y, c.width, c.height};
}

QRectF LyricsBoard::elementRect(int line, int ch) const {
    if (line < 0 || ch < 0 || static_cast<std::size_t>(line) >= layout_.rows.size())
        return {};
    const BoardRow& r = layout_.rows[static_cast<std::size_t>(line)];
    if (static_cast<std::size_t>(ch) >= r.cellCount)
        return {};
    const BoardCell& c = layout_.cells[r.firstCell + static_cast<std::size_t>(ch)];
    return {c.x, c.y, c.width, c.height};
}

QString LyricsBoard::cellClasses(const QString& key) const {
    const auto it = layout_.cellByKey.find(key.toStdString());
    if (it == layout_.cellByKey.end())
        return {};
    const BoardCell& c = layout_.cells[it->second];
    return qs(cantiva::cellClasses(c.selected, c.markPosition, c.notePosition));
}

QStringList LyricsBoard::topChips(const QString& key) const {
    QStringList out;
    const auto it = layout_.cellByKey.find(key.toStdString());
    if (it != layout_.cellByKey.end())
        for (std::size_t a : layout_.cells[it->second].topChips)
            out << qs(chipText(annotations_[a].text));
    return out;
}

QStringList LyricsBoard::bottomChips(const QString& key) const {
    QStringList out;
    const auto it = layout_.cellByKey.find(key.toStdString());
    if (it != layout_.cellByKey.end())
        for (std::size_t a : layout_.cells[it->second].bottomChips)
            out << qs(chipText(annotations_[a].text));
    return out;
}

QRectF LyricsBoard::chipRect(const QString& key, bool top, int index) const {
    const auto it = layout_.cellByKey.find(key.toStdString());
    if (it == layout_.cellByKey.end() || index < 0)
        return {};
    const BoardCell& cell = layout_.cells[it->second];
    const auto& owned = top ? cell.topChips : cell.bottomChips;
    if (static_cast<std::size_t>(index) >= owned.size())
        return {};
    // Chips of a row are stored cell by cell, top stack before bottom stack.
    std::size_t skip = 0;
    const BoardRow& row = layout_.rows[cell.line];
    for (std::size_t c = row.firstCell; c < it->second; ++c)
        skip += layout_.cells[c].topChips.size() + layout_.cells[c].bottomChips.size();
    if (!top)
        skip += cell.topChips.size();
    return rowChips_[cell.line][skip + static_cast<std::size_t>(index)].rect;
}

qreal LyricsBoard::rowHeight(int line) const {
    return line >= 0 && static_cast<std::size_t>(line) < layout_.rows.size()
               ? layout_.rows[static_cast<std::size_t>(line)].height
               : 0;
}

} // namespace cantiva
