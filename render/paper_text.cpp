// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/paper_text.hpp"

#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace cantiva {

namespace {

bool isVectorDevice(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() != QPaintEngine::Raster;
}

bool isColourEmojiRun(const QGlyphRun& run) {
    return run.rawFont().familyName().contains(QLatin1String("emoji"), Qt::CaseInsensitive);
}

// Emoji pictures get as many pixels per unit as the device has, within reason.
double pictureScale(const QPainter& painter) {
    const QTransform t = painter.deviceTransform();
    const double scale = std::hypot(t.m11(), t.m12());
    return std::clamp(scale, 3.0, 12.0);
}

void drawRunAsPicture(QPainter& painter, const QPointF& origin, const QGlyphRun& run) {
    const QRectF bounds = run.boundingRect();
    if (bounds.isEmpty())
        return;
    const double scale = pictureScale(painter);
    QImage picture(std::max(1, static_cast<int>(std::ceil(bounds.width() * scale))),
                   std::max(1, static_cast<int>(std::ceil(bounds.height() * scale))),
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
        p.scale(scale, scale);
        p.translate(-bounds.topLeft());
        p.setPen(painter.pen());
        p.drawGlyphRun(QPointF(0, 0), run);
    }
    painter.drawImage(
        QRectF(origin + bounds.topLeft(), QSizeF(picture.width() / scale, picture.height() / scale)),
        picture);
}

// Some fonts draw a character in context with a substitute glyph (Noto's CJK faces: a digit after
// a letter, as in "zau2"). A substitute maps to no character, so PDF output leaves it out of the
// text layer ("zau"). Each substitute that stands alone for one character and advances as that
// character's own glyph is swapped for the own glyph: the same place and look, and text that
// reads back. Returns whether any glyph was swapped.
bool useOwnGlyphs(const QTextLayout& layout, const QString& text, QList<QGlyphRun>& runs) {
    bool swapped = false;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QList<QGlyphRun> alone = layout.glyphRuns(static_cast<int>(i), static_cast<int>(length));
        const qsizetype at = i;
        i += length;
        if (alone.size() != 1 || alone[0].glyphIndexes().size() != 1)
            continue;
        const QRawFont font = alone[0].rawFont();
        const quint32 shaped = alone[0].glyphIndexes()[0];
        const QList<quint32> own = font.glyphIndexesForString(text.mid(at, length));
        if (own.size() != 1 || own[0] == 0 || own[0] == shaped ||
            font.advancesForGlyphIndexes(QList<quint32>{own[0]}) !=
                font.advancesForGlyphIndexes(QList<quint32>{shaped}))
            continue;
        const QPointF position = alone[0].positions()[0];
        for (QGlyphRun& run : runs) {
            if (run.rawFont() != font)
                continue;
            QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < glyphs.size(); ++g)
                if (glyphs[g] == shaped && positions[g] == position) {
                    glyphs[g] = own[0];
                    run.setGlyphIndexes(glyphs);
                    swapped = true;
                    break;
                }
        }
    }
    return swapped;
}

} // namespace

void drawPosterText(QPainter& painter, const QPointF& baseline, const QString& text) {
    if (!isVectorDevice(painter)) {
        painter.drawText(baseline, text);
        return;
    }
    QTextLayout layout(text, painter.font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return;
    }
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    QList<QGlyphRun> runs = layout.glyphRuns();
    const bool swapped = useOwnGlyphs(layout, text, runs);
    if (!swapped && std::none_of(runs.begin(), runs.end(), isColourEmojiRun)) {
        painter.drawText(baseline, text);
        return;
    }
    const QPointF origin = baseline - QPointF(0, line.ascent());
    for (const QGlyphRun& run : runs) {
        if (isColourEmojiRun(run))
            drawRunAsPicture(painter, origin, run);
        else
            painter.drawGlyphRun(origin, run);
    }
}

} // namespace cantiva
