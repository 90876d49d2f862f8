// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QImage>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "core/editor/char_keys.hpp"
#include "render/png_band_encoder.hpp"
#include "render/poster_fonts.hpp"
#include "render/poster_renderer.hpp"

namespace cantiva {
namespace {

QImage decoded(const std::vector<std::uint8_t>& png) {
    return QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

// The chunks of a PNG file by type, in order, with their data lengths.
std::vector<std::pair<std::string, std::size_t>> chunksOf(const std::vector<std::uint8_t>& png) {
    std::vector<std::pair<std::string, std::size_t>> chunks;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                                   (std::size_t{png[at + 2]} << 8) | png[at + 3];
        chunks.emplace_back(std::string(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                        png.begin() + static_cast<std::ptrdiff_t>(at + 8)),
                            length);
        at += 12 + length;
    }
    return chunks;
}

// A poster of many bands, with marks and notes whose labels straddle band edges.
Song bandedSong() {
    Song s;
    s.id = "png";
    s.name = "夜航船";
    for (int i = 0; i < 9; ++i)
        s.lyrics += "第" + std::to_string(i + 1) + "行 灯火 river 😀\n";
    for (int i = 0; i < 9; i += 2)
        s.annotations.push_back(Annotation{
            "m" + std::to_string(i), "mark", "换气", {makeCharKey(static_cast<std::size_t>(i), 0)}, {}});
    s.annotations.push_back(Annotation{"n", "note", "轻声", {makeCharKey(4, 1), makeCharKey(4, 2)}, {}});
    return s;
}

// Whichever threads paint and however many compress, the file is the same, and it holds the
// poster painted at once, pixel for pixel.
TEST(PosterPng, EveryWayOfSharingTheBandsWritesTheSameFile) {
    const poster::PosterLayout layout = layoutPosterWithFonts(bandedSong());
    const PosterFonts fonts = PosterFonts::resolve();
    const PosterPng reference = renderPosterPng(layout, fonts, 1);
    ASSERT_FALSE(reference.bytes.empty()) << reference.error.toStdString();
    ASSERT_GT(reference.height, 4 * 256);
    const QImage whole = renderPosterImage(layout, fonts).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(decoded(reference.bytes), whole);

    const struct {
        int threads;
        BandPainters painters;
    } ways[] = {{2, BandPainters::AllThreads},
                {4, BandPainters::AllThreads},
                {1, BandPainters::ThisThread},
                {2, BandPainters::ThisThread},
                {5, BandPainters::ThisThread}};
    for (const auto& way : ways) {
        const PosterPng png = renderPosterPng(layout, fonts, way.threads, way.painters);
        EXPECT_EQ(png.bytes, reference.bytes)
            << way.threads << " threads, "
            << (way.painters == BandPainters::ThisThread ? "one painter" : "all paint");
    }
}

// A stream longer than one IDAT chunk is cut at 1 MiB wherever that falls in the bands, and the
// picture comes back whole; a picture of one row is a stream of one band.
TEST(PosterPng, BandsJoinIntoOneStreamAcrossChunks) {
    for (const int rows : {1, 700}) {
        QImage noise(1000, rows, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, random.generate() | 0xff000000u);
        PngBandEncoder encoder;
        std::vector<PngBand> bands;
        for (int top = 0; top < rows; top += 97) {
            const int height = std::min(97, rows - top);
            bands.push_back(encoder.encode(noise.copy(0, top, noise.width(), height), top + height == rows));
        }
        const std::vector<std::uint8_t> png = assemblePng(noise.width(), noise.height(), bands);

        std::vector<std::size_t> idat;
        for (const auto& [type, length] : chunksOf(png))
            if (type == "IDAT")
                idat.push_back(length);
        ASSERT_FALSE(idat.empty());
        for (std::size_t i = 0; i + 1 < idat.size(); ++i)
            EXPECT_EQ(idat[i], std::size_t{1} << 20) << rows << " rows";
        EXPECT_EQ(idat.size(), rows == 1 ? 1u : 3u);
        EXPECT_EQ(decoded(png), noise) << rows << " rows";
    }
}

} // namespace
} // namespace cantiva
