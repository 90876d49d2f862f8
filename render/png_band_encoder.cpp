// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/png_band_encoder.hpp"

#include <libdeflate.h>
#include <zlib.h>

#include <bit>
#include <cstring>
#include <span>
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
    if (size)
        out.insert(out.end(), data, data + size);
    put32(out, libdeflate_crc32(0, out.data() + start, out.size() - start));
}

// Each byte of a minus the same byte of b, modulo 256, four lanes at once.
std::uint32_t subBytes(std::uint32_t a, std::uint32_t b) {
    constexpr std::uint32_t high = 0x80808080u;
    return ((a | high) - (b & ~high)) ^ ((a ^ ~b) & high);
}

// One row in Sub filtering: the type byte, then per pixel R, G, B minus those of the pixel to its
// left. Each pixel is stored as four bytes of which the fourth is overwritten by the next one, so
// `row` needs one byte of room past its 1 + 3 × width.
void subFilterRow(const QRgb* px, int width, std::uint8_t* row) {
    row[0] = 1;
    std::uint8_t* out = row + 1;
    std::uint32_t left = 0;
    for (int x = 0; x < width; ++x) {
        const std::uint32_t argb = px[x];
        const std::uint32_t d = subBytes(argb, left); // lanes A, R, G, B
        if constexpr (std::endian::native == std::endian::little) {
            const std::uint32_t rgb = ((d >> 16) & 0xffu) | (d & 0xff00u) | ((d & 0xffu) << 16);
            std::memcpy(out, &rgb, 4);
        } else {
            out[0] = static_cast<std::uint8_t>(d >> 16);
            out[1] = static_cast<std::uint8_t>(d >> 8);
            out[2] = static_cast<std::uint8_t>(d);
        }
        out += 3;
        left = argb;
    }
}

} // namespace

namespace {

// A byte buffer that grows without zeroing: every byte used is written before it is read.
class ScratchBuffer {
public:
    std::uint8_t* reserve(std::size_t size) {
        if (size > size_) {
            data_ = std::make_unique_for_overwrite<std::uint8_t[]>(size);
            size_ = size;
        }
        return data_.get();
    }
    std::size_t size() const { return size_; }

private:
    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t size_ = 0;
};

} // namespace

struct PngBandEncoder::State {
    ScratchBuffer filtered, deflated; // one filtered row; the deflated band
    z_stream z{};
    bool zReady = false;
};

PngBandEncoder::PngBandEncoder() : state_(std::make_unique<State>()) {}

PngBandEncoder::~PngBandEncoder() {
    if (state_->zReady)
        deflateEnd(&state_->z);
}

PngBand PngBandEncoder::encode(const QImage& band, bool last) {
    State& s = *state_;
    const int w = band.width(), h = band.height();
    const std::size_t rowBytes = 1 + 3 * static_cast<std::size_t>(w);
    const std::size_t rawSize = rowBytes * static_cast<std::size_t>(h);

    z_stream& z = s.z;
    if (!s.zReady) {
        if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::runtime_error("deflateInit2 failed");
        s.zReady = true;
    } else if (deflateReset(&z) != Z_OK) {
        throw std::runtime_error("deflateReset failed");
    }
    // Room for the worst case plus the flush marker, so that the output never runs out. The
    // buffers only grow, so the bands after the first allocate nothing; of the output buffer only
    // the pages written are ever touched.
    std::uint8_t* const deflated = s.deflated.reserve(deflateBound(&z, static_cast<uLong>(rawSize)) + 16);
    z.next_out = deflated;
    z.avail_out = static_cast<uInt>(s.deflated.size());
    // Row by row through one row of filtered bytes, which stays in the cache: a band-sized filter
    // buffer would be one more picture-sized block of fresh memory. Deflate's output does not depend
    // on how its input is split.
    std::uint8_t* const row = s.filtered.reserve(rowBytes + 1);
    PngBand out;
    out.length = rawSize;
    std::uint32_t adler = 1;
    for (int y = 0; y < h; ++y) {
        subFilterRow(reinterpret_cast<const QRgb*>(band.constScanLine(y)), w, row);
        adler = libdeflate_adler32(adler, row, rowBytes);
        z.next_in = row;
        z.avail_in = static_cast<uInt>(rowBytes);
        const bool end = y == h - 1;
        const int rc = deflate(&z, !end ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH);
        if ((end && last ? rc != Z_STREAM_END : rc != Z_OK) || z.avail_in != 0)
            throw std::runtime_error("deflate failed");
    }
    out.adler = adler;
    out.deflated.assign(deflated, deflated + (s.deflated.size() - z.avail_out));
    return out;
}

PngBand deflateBand(const QImage& band, bool last) {
    return PngBandEncoder().encode(band, last);
}

std::vector<std::uint8_t> assemblePng(int width, int height, const std::vector<PngBand>& bands) {
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> ihdr;
    put32(ihdr, static_cast<std::uint32_t>(width));
    put32(ihdr, static_cast<std::uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, deflate, adaptive filters, no interlace
    chunk(png, "IHDR", ihdr.data(), ihdr.size());

    // The zlib stream (header, the bands' deflate data, Adler-32) goes into IDAT chunks of at most
    // 1 MiB, copied once, straight from the bands into the file's bytes.
    uLong adler = 1;
    for (const PngBand& b : bands)
        adler = adler32_combine(adler, b.adler, static_cast<z_off_t>(b.length));
    const std::uint8_t header[2] = {0x78, 0x01}; // deflate, 32 KiB window, fastest
    const std::uint8_t trailer[4] = {static_cast<std::uint8_t>(adler >> 24),
                                     static_cast<std::uint8_t>(adler >> 16),
                                     static_cast<std::uint8_t>(adler >> 8), static_cast<std::uint8_t>(adler)};
    std::vector<std::span<const std::uint8_t>> pieces{header};
    std::size_t total = sizeof header + sizeof trailer;
    for (const PngBand& b : bands) {
        pieces.emplace_back(b.deflated);
        total += b.deflated.size();
    }
    pieces.emplace_back(trailer);

    constexpr std::size_t kChunk = 1 << 20;
    png.reserve(png.size() + total + 12 * (total / kChunk + 2) + 12);
    std::size_t piece = 0, used = 0; // the next byte: pieces[piece][used]
    for (std::size_t at = 0; at < total; at += kChunk) {
        const std::size_t size = std::min(kChunk, total - at);
        put32(png, static_cast<std::uint32_t>(size));
        const std::size_t start = png.size();
        png.insert(png.end(), {'I', 'D', 'A', 'T'});
        for (std::size_t left = size; left > 0;) {
            const std::span<const std::uint8_t> from = pieces[piece].subspan(used);
            const std::size_t n = std::min(left, from.size());
            png.insert(png.end(), from.begin(), from.begin() + static_cast<std::ptrdiff_t>(n));
            left -= n;
            used += n;
            if (used == pieces[piece].size()) {
                ++piece;
                used = 0;
            }
        }
        put32(png, libdeflate_crc32(0, png.data() + start, png.size() - start));
    }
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
