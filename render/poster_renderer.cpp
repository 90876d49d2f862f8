// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/poster_renderer.hpp"

#include <QPainter>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

#include "core/host/base64.hpp"
#include "render/css_color.hpp"
#include "render/png_band_encoder.hpp"

namespace cantiva {

namespace {
constexpr int kBandRows = 256;
}

PosterImageSize exportImageSize(const poster::PosterLayout& layout) {
    PosterImageSize s;
    s.posterWidth = std::max(1, layout.exportWidth());
    s.posterHeight = std::max(1, layout.exportHeight());
    const poster::ImageSize capped =
        poster::capImageSize(static_cast<long long>(s.posterWidth) * poster::kPixelRatio,
                             static_cast<long long>(s.posterHeight) * poster::kPixelRatio);
    s.width = static_cast<int>(capped.width);
    s.height = static_cast<int>(capped.height);
    return s;
}

QImage paintPosterBand(const poster::PosterLayout& layout, const PosterFonts& fonts,
                       const PosterImageSize& size, int top, int rows) {
    QImage band(size.width, rows, QImage::Format_RGB32);
    if (band.isNull())
        return band;
    band.fill(cssColor(kPosterBackground));
    const double sx = static_cast<double>(size.width) / size.posterWidth;
    const double sy = static_cast<double>(size.height) / size.posterHeight;
    QPainter p(&band);
    p.translate(0, -top);
    p.scale(sx, sy);
    const QRectF visible(0, top / sy - 1, size.posterWidth, rows / sy + 2);
    paintPoster(p, layout, fonts, visible);
    return band;
}

QImage renderPosterImage(const poster::PosterLayout& layout, const PosterFonts& fonts) {
    const PosterImageSize size = exportImageSize(layout);
    return paintPosterBand(layout, fonts, size, 0, size.height);
}

PosterPng renderPosterPng(const poster::PosterLayout& layout, const PosterFonts& fonts, int threads) {
    PosterPng out;
    const PosterImageSize size = exportImageSize(layout);
    out.width = size.width;
    out.height = size.height;
    const int bandCount = (size.height + kBandRows - 1) / kBandRows;
    std::vector<PngBand> bands(static_cast<std::size_t>(bandCount));
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::string failure;
    std::atomic_flag failureTaken = ATOMIC_FLAG_INIT;

    const auto work = [&] {
        for (int i = next++; i < bandCount && !failed; i = next++) {
            try {
                const int top = i * kBandRows;
                const QImage band =
                    paintPosterBand(layout, fonts, size, top, std::min(kBandRows, size.height - top));
                if (band.isNull())
                    throw std::runtime_error("cannot allocate the image (" + std::to_string(size.width) +
                                             " × " + std::to_string(size.height) + ")");
                bands[static_cast<std::size_t>(i)] = deflateBand(band, i == bandCount - 1);
            } catch (const std::exception& e) {
                if (!failureTaken.test_and_set())
                    failure = e.what();
                failed = true;
            }
        }
    };
    if (threads <= 0)
        threads = std::max(1, QThread::idealThreadCount());
    threads = std::min(threads, bandCount);
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers)
        t.join();

    if (failed) {
        out.error = QStringLiteral("Error: ") + QString::fromStdString(failure);
        return out;
    }
    out.bytes = assemblePng(size.width, size.height, bands);
    return out;
}

std::string pngDataUrl(const std::vector<std::uint8_t>& png) {
    return "data:image/png;base64," + encodeBase64(png);
}

} // namespace cantiva
