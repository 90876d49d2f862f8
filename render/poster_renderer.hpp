// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The exported picture: the poster at 3 image pixels per poster pixel (shrunk to at most 16384
// pixels on its longer side) over the poster background, painted and compressed band by band on
// several threads at once.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "core/poster/poster_geometry.hpp"
#include "render/poster_painter.hpp"

namespace cantiva {

struct PosterImageSize {
    int posterWidth = 0, posterHeight = 0; // W × H: the area with what reaches out right and below
    int width = 0, height = 0;             // the bitmap
};
PosterImageSize exportImageSize(const poster::PosterLayout& layout);

// Rows [top, top + band.height()) of the exported bitmap painted into `band` (RGB32, the bitmap's
// width), whatever it held before.
void paintPosterBandInto(QImage& band, const poster::PosterLayout& layout, const PosterFonts& fonts,
                         const PosterImageSize& size, int top);
// Rows [top, top + rows) of the exported bitmap.
QImage paintPosterBand(const poster::PosterLayout& layout, const PosterFonts& fonts,
                       const PosterImageSize& size, int top, int rows);
QImage renderPosterImage(const poster::PosterLayout& layout, const PosterFonts& fonts);

struct PosterPng {
    std::vector<std::uint8_t> bytes; // empty on failure
    int width = 0, height = 0;
    QString error; // "Error: ..." when the picture could not be made
};
// Who paints the bands. Qt's font engines and glyph caches belong to one thread each, so a thread
// that has not drawn these fonts before loads and rasterises them all again: in a fresh process
// that costs more than the painting it takes over.
enum class BandPainters {
    AllThreads, // every thread paints and compresses bands (threads whose fonts are warm)
    ThisThread, // the calling thread paints every band; the others only compress
};
// threads = 0: as many as the machine has.
PosterPng renderPosterPng(const poster::PosterLayout& layout, const PosterFonts& fonts, int threads = 0,
                          BandPainters painters = BandPainters::AllThreads);

// "data:image/png;base64," and the standard base64 text of the file.
std::string pngDataUrl(const std::vector<std::uint8_t>& png);

} // namespace cantiva
