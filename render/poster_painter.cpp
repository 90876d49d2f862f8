// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/poster_painter.hpp"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainterPath>
#include <cmath>

#include "qtcore/shown_text.hpp"
#include "render/css_color.hpp"
#include "render/device_letter_spacing.hpp"
#include "render/paper_text.hpp"
#include "render/poster_fonts.hpp"

namespace cantiva {

using poster::PosterLabel;
using poster::PosterLayout;
using poster::PosterLineBlock;
using poster::Rect;

PosterFonts PosterFonts::resolve() {
    namespace s = poster::styles;
    return {posterFont(s::kSmallHeading), posterFont(s::kSongName), posterFont(s::kHeart),
            posterFont(s::kLeadIn),       posterFont(s::kChip),     posterFont(s::kChar),
            posterFont(s::kLabel),        posterFont(s::kFooter)};
}

namespace {

QRectF qrect(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

QString qtext(const std::string& s) {
    return shownText(s);
}

// The font's metrics as the painter's device lays it out (its letter spacing as the device has it).
QFontMetricsF metricsOn(const QPainter& p, const QFont& font) {
    return QFontMetricsF(font, p.device());
}

// Draws one line of text with its glyph box centred vertically on centreY, starting at x.
void drawLine(QPainter& p, const QFont& font, const QColor& colour, double x, double centreY,
              const QString& text) {
    const QFontMetricsF fm = metricsOn(p, font);
    const double baseline = centreY - (fm.ascent() + fm.descent()) / 2 + fm.ascent();
    p.setFont(font);
    p.setPen(colour);
    drawPosterText(p, QPointF(x, baseline), text);
}

// One line centred horizontally in `box` (its trailing letter spacing included in the width).
void drawCentred(QPainter& p, const QFont& font, const QColor& colour, const QRectF& box,
                 const QString& text) {
    const double w = metricsOn(p, font).horizontalAdvance(text);
    drawLine(p, font, colour, box.x() + (box.width() - w) / 2, box.center().y(), text);
}

// The fade of fillFade as a picture one pixel high: PDF output loses a gradient's transparency
// (the faint rule comes out a dark solid line), never a picture's.
QImage fadePicture(const QColor& colour) {
    constexpr int kSteps = 256;
    QImage picture(kSteps, 1, QImage::Format_ARGB32);
    for (int x = 0; x < kSteps; ++x) {
        const double t = (x + 0.5) / kSteps;
        QColor c = colour;
        c.setAlphaF(colour.alphaF() * (1 - std::abs(2 * t - 1)));
        picture.setPixelColor(x, 0, c);
    }
    return picture;
}

// A horizontal band fading from transparent at both ends to `colour` in the middle. The ends are
// the colour itself at zero opacity, so the fade never passes through grey.
void fillFade(QPainter& p, const QRectF& r, const QColor& colour) {
    if (const QPaintEngine* engine = p.paintEngine(); engine && engine->type() != QPaintEngine::Raster) {
        p.drawImage(r, fadePicture(colour));
        return;
    }
    QLinearGradient g(r.left(), 0, r.right(), 0);
    QColor clear = colour;
    clear.setAlpha(0);
    g.setColorAt(0, clear);
    g.setColorAt(0.5, colour);
    g.setColorAt(1, clear);
    p.fillRect(r, g);
}

// A box with a 1 px border inside its edge: background first, then the border ring over it.
void drawBox(QPainter& p, const QRectF& r, double radius, const QColor& background, const QColor& border) {
    QPainterPath outer;
    outer.addRoundedRect(r, radius, radius);
    p.fillPath(outer, background);
    QPainterPath inner;
    inner.addRoundedRect(r.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    p.fillPath(outer.subtracted(inner), border);
}

void drawLabels(QPainter& p, const std::vector<PosterLabel>& labels, const PosterFonts& fonts,
                const QColor& bg, const QColor& border, const QColor& text) {
    for (const PosterLabel& l : labels) {
        const QRectF r = qrect(l.rect);
        drawBox(p, r, 6, bg, border);
        drawCentred(p, fonts.label, text, r, qtext(l.text));
    }
}

// Readings in the mark labels' text colour, each at the size, spacing and squeeze its fit chose.
void drawReadings(QPainter& p, const std::vector<poster::PosterReading>& readings, const QColor& colour,
                  double spacingGain) {
    // Nearly every reading has the full size and spacing: make a font only when they change.
    QFont font;
    int size = 0;
    double spacing = 0;
    for (const poster::PosterReading& r : readings) {
        if (size != r.fit.pixelSize || spacing != r.fit.letterSpacing) {
            size = r.fit.pixelSize;
            spacing = r.fit.letterSpacing;
            font =
                withLetterSpacingGain(posterFont(poster::styles::readingStyle(size, spacing)), spacingGain);
        }
        p.save();
        p.translate(r.rect.x, 0);
        p.scale(r.fit.scaleX, 1);
        drawLine(p, font, colour, 0, r.rect.y + r.rect.height / 2, qtext(r.text));
        p.restore();
    }
}

void drawLineBlock(QPainter& p, const PosterLineBlock& b, const PosterFonts& fonts, double spacingGain) {
    static const QColor markBg = cssColor("#fff7edf5"), markBorder = cssColor("#fb923ca6"),
                        markText = cssColor("#ea6500");
    static const QColor noteBg = cssColor("#f5f3fff2"), noteBorder = cssColor("#8b5cf66b"),
                        noteText = cssColor("#8b5cf6");
    static const QColor glyph = cssColor("#2d1b13"), underline = cssColor("#8b5cf699"),
                        bar = cssColor("#ea6500a6");

    drawLabels(p, b.markLabels, fonts, markBg, markBorder, markText);
    drawReadings(p, b.readings, markText, spacingGain);

    // The cells' bottom borders (continuous over a noted run), then the glyphs, then the hairline
    // bars over the marked runs.
    for (const poster::CellRun& run : b.notedRuns) {
        const QRectF first = qrect(b.cells[run.first].rect), last = qrect(b.cells[run.last].rect);
        p.fillRect(QRectF(first.left(), first.bottom() - 1, last.right() - first.left(), 1), underline);
    }
    const QFontMetricsF fm = metricsOn(p, fonts.character);
    p.setFont(fonts.character);
    p.setPen(glyph);
    for (const poster::PosterCell& c : b.cells) {
        if (c.shown == " ")
            continue;
        const QRectF r = qrect(c.rect);
        const QString t = qtext(c.shown);
        const double x = r.x() + (r.width() - fm.horizontalAdvance(t)) / 2;
        drawPosterText(p, QPointF(x, r.center().y() - (fm.ascent() + fm.descent()) / 2 + fm.ascent()), t);
    }
    for (const poster::CellRun& run : b.markedRuns) {
        const QRectF first = qrect(b.cells[run.first].rect), last = qrect(b.cells[run.last].rect);
        QPainterPath path;
        path.addRoundedRect(QRectF(first.left(), first.top() + 1, last.right() - first.left(), 0.5), 0.25,
                            0.25);
        p.fillPath(path, bar);
    }

    drawLabels(p, b.noteLabels, fonts, noteBg, noteBorder, noteText);
}

// Whether anything of a line block (its labels reach sideways, never up or down) meets the rows.
bool meetsRows(const PosterLineBlock& b, const QRectF& visible) {
    return b.rect.bottom() > visible.top() && b.rect.y < visible.bottom();
}

// The fonts with their letter spacing as wide on `device` as on screen.
PosterFonts fontsFor(const PosterFonts& f, double spacingGain) {
    if (spacingGain == 1)
        return f;
    const auto on = [spacingGain](const QFont& font) { return withLetterSpacingGain(font, spacingGain); };
    return {on(f.smallHeading), on(f.songName),  on(f.heart), on(f.leadIn),
            on(f.chip),         on(f.character), on(f.label), on(f.footer)};
}

} // namespace

void paintPoster(QPainter& p, const PosterLayout& L, const PosterFonts& givenFonts, const QRectF& visible,
                 PosterBackground background) {
    const double spacingGain = letterSpacingGain(p.device());
    const PosterFonts fonts = fontsFor(givenFonts, spacingGain);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);

    if (background == PosterBackground::Paint)
        p.fillRect(qrect(L.area), cssColor(kPosterBackground));
    const QRectF card = qrect(L.card);
    p.fillRect(card, cssColor("#fff4ea"));
    const QColor cardBorder = cssColor("#78462d29");
    p.fillRect(QRectF(card.left(), card.top(), 1, card.height()), cardBorder);
    p.fillRect(QRectF(card.right() - 1, card.top(), 1, card.height()), cardBorder);

    if (visible.top() < L.divider.bottom()) {
        drawCentred(p, fonts.smallHeading, cssColor("#73482fad"), qrect(L.smallHeading.rect),
                    qtext(L.smallHeading.text));
        for (const poster::TextBox& line : L.nameLines)
            drawLine(p, fonts.songName, cssColor("#3f1e12"), line.rect.x, line.rect.y + line.rect.height / 2,
                     qtext(line.text));

        const QColor rule = cssColor("#8c4d30b8");
        fillFade(p, qrect(L.leftRule), rule);
        fillFade(p, qrect(L.rightRule), rule);
        drawCentred(p, fonts.heart, cssColor("#b46b47"), qrect(L.heart.rect), qtext(L.heart.text));

        const QColor legendText = cssColor("#73482f"), chipBg = cssColor("#fff7edcc"),
                     chipBorder = cssColor("#aa6e5052"), chipText = cssColor("#8a4f34");
        for (const poster::LegendItem& item : L.legend) {
            const QRectF r = qrect(item.rect);
            if (!item.chip) {
                drawLine(p, fonts.leadIn, legendText, r.x(), r.center().y(), qtext(item.text));
                continue;
            }
            drawBox(p, r, 10, chipBg, chipBorder);
            p.save();
            p.setClipRect(r);
            drawCentred(p, fonts.chip, chipText, r, qtext(item.text));
            p.restore();
        }
        fillFade(p, qrect(L.divider), cssColor("#78462d47"));
    }

    for (const PosterLineBlock& b : L.lines)
        if (!b.empty && meetsRows(b, visible))
            drawLineBlock(p, b, fonts, spacingGain);

    if (visible.bottom() > L.footer.rect.y)
        drawCentred(p, fonts.footer, cssColor("#73482f85"), qrect(L.footer.rect), qtext(L.footer.text));
    p.restore();
}

} // namespace cantiva
