// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/png_band_encoder.hpp"

#include <zlib.h>

#include <memory>
#include <stdexcept>

namespace cantiva {

namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data, std::size_t size) {
    put32(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<std::uint32_t>(crc));
}

} // namespace

PngBand deflateBand(const QImage& band, bool last) {
    const int w = band.width(), h = band.height();
    const std::size_t rowBytes = 1 + 3 * static_cast<std::size_t>(w);
    const std::size_t rawSize = rowBytes * static_cast<std::size_t>(h);
    const auto raw = std::make_unique_for_overwrite<std::uint8_t[]>(rawSize); // every byte is written below
    for (int y = 0; y < h; ++y) {
        const auto* px = reinterpret_cast<const QRgb*>(band.constScanLine(y));
        std::uint8_t* row = raw.get() + rowBytes * static_cast<std::size_t>(y);
        row[0] = 1; // Sub: each byte minus the same channel of the pixel to its left
        int pr = 0, pg = 0, pb = 0;
        for (int x = 0; x < w; ++x) {
            const int r = qRed(px[x]), g = qGreen(px[x]), b = qBlue(px[x]);
            row[1 + 3 * x] = static_cast<std::uint8_t>(r - pr);
            row[2 + 3 * x] = static_cast<std::uint8_t>(g - pg);
            row[3 + 3 * x] = static_cast<std::uint8_t>(b - pb);
            pr = r;
            pg = g;
            pb = b;
        }
    }

    PngBand out;
    out.length = rawSize;
    out.adler = static_cast<std::uint32_t>(adler32(1L, raw.get(), static_cast<uInt>(rawSize)));
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // Compressed output grows in small steps: a poster compresses to a few per cent of its pixels.
    constexpr std::size_t kStep = 64 * 1024;
    z.next_in = raw.get();
    z.avail_in = static_cast<uInt>(rawSize);
    int rc = Z_OK;
    for (;;) {
        const std::size_t used = out.deflated.size();
        out.deflated.resize(used + kStep);
        z.next_out = out.deflated.data() + used;
        z.avail_out = static_cast<uInt>(kStep);
        rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        out.deflated.resize(used + kStep - z.avail_out);
        if (rc == Z_STREAM_ERROR || rc == Z_STREAM_END || (z.avail_in == 0 && z.avail_out != 0))
            break;
    }
    deflateEnd(&z);
    if (last ? rc != Z_STREAM_END : (rc != Z_OK && rc != Z_BUF_ERROR) || z.avail_in != 0)
        throw std::runtime_error("deflate failed");
    out.deflated.shrink_to_fit();
    return out;
}

std::vector<std::uint8_t> assemblePng(int width, int height, const std::vector<PngBand>& bands) {
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> ihdr;
    put32(ihdr, static_cast<std::uint32_t>(width));
    put32(ihdr, static_cast<std::uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, deflate, adaptive filters, no interlace
    chunk(png, "IHDR", ihdr.data(), ihdr.size());

    std::vector<std::uint8_t> stream{0x78, 0x01}; // zlib header: deflate, 32 KiB window, fastest
    std::size_t total = 2 + 4;
    for (const PngBand& b : bands)
        total += b.deflated.size();
    stream.reserve(total);
    uLong adler = 1;
    for (const PngBand& b : bands) {
        stream.insert(stream.end(), b.deflated.begin(), b.deflated.end());
        adler = adler32_combine(adler, b.adler, static_cast<z_off_t>(b.length));
    }
    put32(stream, static_cast<std::uint32_t>(adler));

    constexpr std::size_t kChunk = 1 << 20;
    png.reserve(png.size() + stream.size() + 12 * (stream.size() / kChunk + 2) + 12);
    for (std::size_t at = 0; at < stream.size(); at += kChunk)
        chunk(png, "IDAT", stream.data() + at, std::min(kChunk, stream.size() - at));
    chunk(png, "IEND", nullptr, 0);
    return png;
}

std::vector<std::uint8_t> encodePng(const QImage& image) {
    const QImage rgb = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    return assemblePng(rgb.width(), rgb.height(), {deflateBand(rgb, true)});
}

} // namespace cantiva
