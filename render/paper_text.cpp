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
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (std::none_of(runs.begin(), runs.end(), isColourEmojiRun)) {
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
