// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/board/board_painter.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/paint/shadow_image.hpp"
#include "qtcore/shown_text.hpp"
#include "render/css_color.hpp"
#include "render/font_stacks.hpp"

namespace cantiva {

namespace {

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

// Built on the first call and shared afterwards, so the colour strings are parsed once and not for
// each cell painted.
const Palette& palette() {
    static const Palette p;
    return p;
}

// Blends the four channels, alpha included, in a straight line: a quarter of the way from 0.2 to
// 1.0 gives 0.4. A t at or beyond either end returns that end's colour unchanged.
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

// Each size holds a corner's horizontal radius as its width and its vertical radius as its height;
// the two differ on an inner edge whose adjoining borders are not equally thick.
struct Radii {
    QSizeF tl, tr, br, bl;
};

// A rounded rectangle with its own elliptic radius at each corner.
QPainterPath roundedPath(const QRectF& r, const Radii& radii) {
    // The outline runs clockwise from the top edge. Qt counts angles anticlockwise from three
    // o'clock, so the top right arc starts at 90 and sweeps -90. Each arc is given the box of its
    // whole ellipse, hence the doubled radii. With both radii zero the arc is skipped and the two
    // edges meet in a square corner.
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

// The inner edge of a border curves less than the outer one: radius 10 with a 2 wide side and a 1
// high top leaves 8 by 9. A border thicker than the radius gives 0, never a negative radius.
QSizeF inner(double radius, double horizontalBorder, double verticalBorder) {
    return {std::max(0.0, radius - horizontalBorder), std::max(0.0, radius - verticalBorder)};
}

// A soft drop shadow, `blur` wide around the box moved down by `offsetY`. The picture sits on whole
// pixels of the board, the box at its own fraction inside it.
void paintShadow(QPainter& painter, const QRectF& box, double radius, double offsetY, double blur,
                 const QColor& colour, double opacity = 1) {
    if (colour.alpha() == 0 || opacity <= 0)
        return;
    const QRectF shadowBox = box.translated(0, offsetY);
    // Rounding the near edges down and the far edges up keeps the whole blur in the picture. With
    // a shadow box from 100.5 to 140.5 and a blur of 22, the picture runs from 78 to 163 and the
    // box starts 22.5 inside it.
    const QPoint origin(static_cast<int>(std::floor(shadowBox.left() - blur)),
                        static_cast<int>(std::floor(shadowBox.top() - blur)));
    const QSize size(static_cast<int>(std::ceil(shadowBox.right() + blur)) - origin.x(),
                     static_cast<int>(std::ceil(shadowBox.bottom() + blur)) - origin.y());
    const QImage shadow = roundedBoxShadow(size, shadowBox.translated(-origin), radius, blur, colour);
    const double saved = painter.opacity();
    // The opacity multiplies what the painter already has and is put back afterwards, so whatever
    // is drawn next is not faded with the shadow.
    painter.setOpacity(saved * opacity);
    painter.drawImage(origin, shadow);
    painter.setOpacity(saved);
}

} // namespace

BoardFonts BoardFonts::standard() {
    return {bodyFont(20), bodyFont(12), bodyFont(12, QFont::Bold)};
}

QFont BoardFonts::reading(int pixelSize, double letterSpacing) const {
    QFont font = chip;
    // Starting from the chip font keeps its family and bold weight; only the size and, when it is
    // not zero, the spacing are replaced.
    font.setPixelSize(pixelSize);
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

QRectF readingReach(const BoardReading& reading) {
    // Tone marks and descenders stay inside the box; a pixel around it covers antialiasing.
    return QRectF(reading.x, reading.y, reading.width, reading.height).adjusted(-1, -1, 1, 1);
}

// The blur spreads 22 to each side and the shadow lies 10 lower, so a cell from y 100 to 140
// reaches from 78 to 172. Tile extents and cell repaints both rely on this rectangle: paint
// outside it could be cut off or left behind.
QRectF cellReach(const BoardCell& cell) {
    return QRectF(cell.x, cell.y, cell.width, cell.height)
        .adjusted(-kCellShadowBlur, -kCellShadowBlur, kCellShadowBlur, kCellShadowBlur + kCellShadowOffsetY);
}

// A blur of 10 moved down by 4 needs 10 at the sides, 6 above and 14 below; each margin here has 2
// more. It must grow with the shadow drawn in paintBoardChip.
QRectF chipReach(const BoardChip& chip) {
    return QRectF(chip.x, chip.y, chip.width, chip.height).adjusted(-12, -8, 12, 16);
}

// Paints from back to front: shadow, background, border ring, character. Hover is mixed in first
// and the selection over it, so at selected 1 the hover no longer affects the colours, though it
// still lifts the cell.
void paintBoardCell(QPainter& painter, const BoardFonts& fonts, const BoardCell& cell, double hover,
                    double selected) {
    const Palette& p = palette();
    // A space has no frame, lift or selected look; its text alone is drawn, and both progress
    // values are ignored.
    if (cell.isSpace) {
        painter.setFont(fonts.comma);
        painter.setPen(p.comma);
        painter.drawText(QRectF(cell.x, cell.y, cell.width, cell.height), Qt::AlignCenter,
                         shownText(cell.text));
        return;
    }
    // The lift equals the hover progress in pixels, so a fully hovered cell stands one pixel
    // higher. Everything below is derived from this box and moves with it.
    const QRectF box(cell.x, cell.y - hover, cell.width, cell.height);
    const CellFrame& f = cell.frame;

    // A side with none of the three tints starts fully transparent. It paints nothing at rest but
    // fades in with the hover or selected border.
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

    // Cells with no selected progress skip the shadow picture altogether. The shadow has a radius
    // of 10 at all corners, whatever the frame's own radii are.
    if (selected > 0) {
        paintShadow(painter, box, 10, kCellShadowOffsetY, kCellShadowBlur, p.selectedShadow, selected);
    }
    painter.setPen(Qt::NoPen);
    // The fill covers the outer outline, so the background also lies beneath the border ring
    // painted next.
    painter.fillPath(outerPath,
                     mix(mix(p.cellBackground, p.hoverBackground, hover), p.selectedBackground, selected));

    // The border ring, each side in its own colour, sides meeting on the corner diagonals.
    QPainterPath ring = outerPath;
    // Under the odd-even rule the area inside both outlines counts as outside, which leaves just
    // the band between them to fill.
    ring.addPath(roundedPath(innerBox, innerRadii));
    ring.setFillRule(Qt::OddEvenFill);
    const QPointF o[4] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    const QPointF i[4] = {innerBox.topLeft(), innerBox.topRight(), innerBox.bottomRight(),
                          innerBox.bottomLeft()};
    const QColor sides[4] = {tint(f.tintTop), tint(f.tintRight), tint(f.tintBottom), tint(f.tintLeft)};
    // Compared after mixing, so a cell with differently tinted sides also takes the short way once
    // it is fully selected. If the shared colour is transparent, neither this fill nor the loop
    // paints.
    const bool oneColour = sides[1] == sides[0] && sides[2] == sides[0] && sides[3] == sides[0];
    if (oneColour && sides[0].alpha() != 0)
        painter.fillPath(ring, sides[0]); // most cells: no need to cut the ring into sides
    // With borders of 1, an inner corner at (1, 1) and an outer one at (0, 0) give (-19, -19),
    // well outside the cell, so the wedge takes in the full depth of the ring.
    const auto far = [](QPointF from, QPointF to) {
        return from + (to - from) * 20.0;
    }; // extend past the corner
    // Corners are listed clockwise from the top left, so side s runs from corner s to corner s +
    // 1, and the left side, 3, wraps round to corner 0. The order of sides must match.
    for (int s = 0; s < 4 && !oneColour; ++s) {
        if (sides[s].alpha() == 0)
            continue;
        const int n = (s + 1) % 4;
        QPolygonF wedge;
        wedge << far(i[s], o[s]) << far(i[n], o[n]) << i[n] << i[s];
        QPainterPath clip;
        clip.addPolygon(wedge);
        // Restoring after each side drops its wedge from the clip; otherwise the next wedge would
        // be cut down to its overlap with this one. Intersecting keeps any clip the caller set.
        painter.save();
        painter.setClipPath(clip, Qt::IntersectClip);
        painter.fillPath(ring, sides[s]);
        painter.restore();
    }

    // Such a cell keeps the frame painted above; just its character is left out.
    if (collapsesInCell(cell.text))
        return;
    painter.setFont(fonts.character);
    painter.setPen(mix(mix(p.cellText, p.hoverText, hover), p.selectedText, selected));
    // Centring in the inner box places the character between the borders, so a thicker border on
    // one side shifts it towards the other.
    painter.drawText(innerBox, Qt::AlignCenter, shownText(cell.text));
}

void paintBoardChip(QPainter& painter, const BoardFonts& fonts, const BoardChip& chip) {
    const Palette& p = palette();
    const QRectF rect(chip.x, chip.y, chip.width, chip.height);
    paintShadow(painter, rect, 7, 4, 10, p.chipShadow);
    painter.setFont(fonts.chip);
    painter.setPen(QPen(chip.mark ? p.markChipBorder : p.noteChipBorder, 1));
    painter.setBrush(chip.mark ? p.markChipBackground : p.noteChipBackground);
    // A 1 pixel pen is centred on its outline, so insetting by half a pixel keeps the stroke
    // inside the chip. The radius drops from 7 to 6.5 to match.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 6.5, 6.5);
    painter.setPen(chip.mark ? p.markChipText : p.noteChipText);
    painter.drawText(rect, Qt::AlignCenter, shownText(chip.text));
}

} // namespace cantiva

namespace cantiva {

void paintBoardReading(QPainter& painter, const BoardFonts& fonts, const BoardReading& reading) {
    const QFont font = fonts.reading(reading.fit.pixelSize, reading.fit.letterSpacing);
    const QFontMetricsF metrics(font);
    // The line of text is centred in height and its baseline lies one ascent below its top: with y
    // 10, height 20, ascent 12 and descent 4 the baseline is 10 + 2 + 12 = 24.
    const double baseline =
        reading.y + (reading.height - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();
    painter.save();
    painter.setFont(font);
    painter.setPen(palette().markChipText);
    // Moving the origin before scaling keeps the text's start at reading.x; the scale then narrows
    // or widens the text without changing its height. The save and restore around it keep both
    // from affecting the next piece.
    painter.translate(reading.x, baseline);
    painter.scale(reading.fit.scaleX, 1);
    painter.drawText(QPointF(0, 0), shownText(reading.text));
    painter.restore();
}

} // namespace cantiva
