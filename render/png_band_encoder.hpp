// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A PNG writer for large opaque pictures made in horizontal bands: each band is filtered (Sub) and
// deflated at zlib level 1 on its own, ending on a byte boundary (Z_SYNC_FLUSH), and the pieces
// are joined into the one zlib stream of the file. Bands can therefore be compressed in parallel.
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cantiva {

struct PngBand {
    std::vector<std::uint8_t> deflated; // raw deflate data of the band's filtered rows
    std::uint32_t adler = 1;            // Adler-32 of the band's filtered rows
    std::size_t length = 0;             // bytes of filtered rows
};

// Deflates band after band with the same filter buffer, output buffer and compressor state, so
// that a thread encoding many bands allocates once. One per thread.
class PngBandEncoder {
public:
    PngBandEncoder();
    ~PngBandEncoder();
    PngBandEncoder(const PngBandEncoder&) = delete;
    PngBandEncoder& operator=(const PngBandEncoder&) = delete;

    // Filters and deflates rows of an RGB32/ARGB32 image (alpha dropped). `last` ends the stream.
    PngBand encode(const QImage& band, bool last);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// One band on its own encoder.
PngBand deflateBand(const QImage& band, bool last);

// The PNG file of a width × height RGB picture from its bands, top to bottom.
std::vector<std::uint8_t> assemblePng(int width, int height, const std::vector<PngBand>& bands);

// Whole-image convenience: one band.
std::vector<std::uint8_t> encodePng(const QImage& image);

} // namespace cantiva
