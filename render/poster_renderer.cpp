// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/poster_renderer.hpp"

#include <QPainter>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <exception>
#include <latch>
#include <thread>

#include "core/host/base64.hpp"
#include "render/css_color.hpp"
#include "render/png_band_encoder.hpp"

namespace cantiva {

namespace {
// Part of the picture, not only of the speed: a glyph cut by a band edge comes out a level
// different at another height, so changing this changes exported pixels.
constexpr int kBandRows = 256;

// What a thread paints and encodes bands with. Kept per thread: a pooled thread that exports
// again finds its image, its encoder and (in Qt's per-thread font cache) its fonts ready.
struct BandWorkspace {
    QImage image;
    PngBandEncoder encoder;

    // The image, at least `rows` tall and exactly `width` wide; null if it cannot be had.
    QImage& imageFor(int width, int rows) {
        if (image.width() != width || image.height() < rows)
            image = QImage(width, rows, QImage::Format_RGB32);
        return image;
    }
};

BandWorkspace& bandWorkspace() {
    thread_local BandWorkspace workspace;
    return workspace;
}

} // namespace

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

void paintPosterBandInto(QImage& band, const poster::PosterLayout& layout, const PosterFonts& fonts,
                         const PosterImageSize& size, int top) {
    // The one background fill: the painter is told not to paint the area's colour again.
    band.fill(cssColor(kPosterBackground));
    const double sx = static_cast<double>(size.width) / size.posterWidth;
    const double sy = static_cast<double>(size.height) / size.posterHeight;
    QPainter p(&band);
    p.translate(0, -top);
    p.scale(sx, sy);
    const QRectF visible(0, top / sy - 1, size.posterWidth, band.height() / sy + 2);
    paintPoster(p, layout, fonts, visible, PosterBackground::AlreadyFilled);
}

QImage paintPosterBand(const poster::PosterLayout& layout, const PosterFonts& fonts,
                       const PosterImageSize& size, int top, int rows) {
    QImage band(size.width, rows, QImage::Format_RGB32);
    if (!band.isNull())
        paintPosterBandInto(band, layout, fonts, size, top);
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

    const int bufferRows = std::min(kBandRows, size.height);
    const auto work = [&] {
        // Each band is painted into the thread's one image and encoded by its one encoder:
        // nothing is allocated (and zeroed by the system) per band.
        BandWorkspace& workspace = bandWorkspace();
        for (int i = next++; i < bandCount && !failed; i = next++) {
            try {
                QImage& buffer = workspace.imageFor(size.width, bufferRows);
                if (buffer.isNull())
                    throw std::runtime_error("cannot allocate the image (" + std::to_string(size.width) +
                                             " × " + std::to_string(size.height) + ")");
                const int top = i * kBandRows;
                // The band's rows of the buffer, sharing its memory.
                QImage band(buffer.bits(), size.width, std::min(kBandRows, size.height - top),
                            buffer.bytesPerLine(), QImage::Format_RGB32);
                paintPosterBandInto(band, layout, fonts, size, top);
                bands[static_cast<std::size_t>(i)] = workspace.encoder.encode(band, i == bandCount - 1);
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
    // Helpers come from Qt's global pool when it has a thread free (its threads outlive this
    // export, warm), else they are started here.
    std::latch pooledDone(threads - 1);
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) {
        const bool pooled = QThreadPool::globalInstance()->tryStart([&] {
            work();
            pooledDone.count_down();
        });
        if (!pooled) {
            pooledDone.count_down();
            helpers.emplace_back(work);
        }
    }
    work();
    for (std::thread& t : helpers)
        t.join();
    pooledDone.wait();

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
