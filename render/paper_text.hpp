// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Text for painters that write vector output (PDF, printers). PDF output cannot show colour emoji
// (their glyphs come out blank), so runs set in a colour emoji font are drawn as pictures at the
// device's resolution; every other run stays text, selectable and searchable (glyphs a font
// substitutes in context are drawn as the characters' own, so that they read back). Raster
// painters draw the text as it is.
#pragma once

#include <QPainter>
#include <QPointF>
#include <QString>

namespace cantiva {

// Draws `text` with the painter's font and pen, its baseline starting at `baseline`.
void drawPosterText(QPainter& painter, const QPointF& baseline, const QString& text);

} // namespace cantiva
