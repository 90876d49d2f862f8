// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Paints a poster layout with QPainter, in poster pixels (scale the painter for any resolution).
// The same painter draws the preview and the exported image.
#pragma once

#include <QFont>
#include <QPainter>
#include <QRectF>

#include "core/poster/poster_geometry.hpp"

namespace cantiva {

// The fonts of the poster's text styles, made once (on the UI thread) and copied to painters.
struct PosterFonts {
    QFont smallHeading, songName, heart, leadIn, chip, character, label, footer;
    static PosterFonts resolve();
};

// Whether the area's background is to be painted, or the target is already filled with it (an
// exported band is filled before painting; painting the colour again would only cost time).
enum class PosterBackground { Paint, AlreadyFilled };

// Paints everything of the poster that meets `visible` (poster pixels), in the composition's order.
// The area's background is painted over the area; what reaches out of it is painted over whatever
// lies beneath.
void paintPoster(QPainter& painter, const poster::PosterLayout& layout, const PosterFonts& fonts,
                 const QRectF& visible, PosterBackground background = PosterBackground::Paint);

inline constexpr const char* kPosterBackground = "#f6eadf";

} // namespace cantiva
