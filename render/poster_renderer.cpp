// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/poster_renderer.hpp"

#include <QPainter>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <latch>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "core/commands/base64.hpp"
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

std::string allocationFailure(const PosterImageSize& size) {
    return "cannot allocate the image (" + std::to_string(size.width) + " × " + std::to_string(size.height) +
           ")";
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

namespace {

// Whether helpers may be threads of Qt's global pool. Helpers that wait for this thread must not
// be: the raster engine hands parts of large fills to that pool and waits for them.
enum class Pool { Use, Avoid };

// Runs `helper` on `helpers` other threads and `own` on this one, and returns when all are done.
// Helpers come from Qt's global pool when allowed and it has a thread free (its threads outlive
// this export, warm), else they are started here.
void runAlongside(int helpers, Pool pool, const std::function<void()>& helper,
                  const std::function<void()>& own) {
    std::latch pooledDone(helpers);
    std::vector<std::thread> started;
    for (int t = 0; t < helpers; ++t) {
        const bool pooled = pool == Pool::Use && QThreadPool::globalInstance()->tryStart([&] {
            helper();
            pooledDone.count_down();
        });
        if (!pooled) {
            pooledDone.count_down();
            started.emplace_back(helper);
        }
    }
    own();
    for (std::thread& t : started)
        t.join();
    pooledDone.wait();
}

// The picture's bands, each painted and encoded by whichever thread takes it.
void encodeBandsEverywhere(const poster::PosterLayout& layout, const PosterFonts& fonts,
                           const PosterImageSize& size, int threads, std::vector<PngBand>& bands,
                           std::optional<std::string>& failure) {
    const int bandCount = static_cast<int>(bands.size());
    const int bufferRows = std::min(kBandRows, size.height);
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::atomic_flag failureTaken = ATOMIC_FLAG_INIT;
    const auto work = [&] {
        // Each band is painted into the thread's one image and encoded by its one encoder:
        // nothing is allocated (and zeroed by the system) per band.
        BandWorkspace& workspace = bandWorkspace();
        for (int i = next++; i < bandCount && !failed; i = next++) {
            try {
                QImage& buffer = workspace.imageFor(size.width, bufferRows);
                if (buffer.isNull())
                    throw std::runtime_error(allocationFailure(size));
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
    runAlongside(threads - 1, Pool::Use, work, work);
}

// The picture's bands painted in order on this thread into a few shared buffers, and encoded by the
// helpers as they come; this thread encodes too whenever every buffer waits to be encoded, and
// once it has painted the last band.
void encodeBandsPaintedHere(const poster::PosterLayout& layout, const PosterFonts& fonts,
                            const PosterImageSize& size, int threads, std::vector<PngBand>& bands,
                            std::optional<std::string>& failure) {
    struct Painted {
        int band, buffer;
    };
    const int bandCount = static_cast<int>(bands.size());
    const int bufferRows = std::min(kBandRows, size.height);
    std::vector<QImage> buffers(static_cast<std::size_t>(threads));
    // The first buffer is this thread's; each helper makes one more (its fresh pages cost the
    // system time, better spent off this thread) and hands it over.
    std::vector<int> freeBuffers{0};
    std::atomic<int> nextBuffer{1};
    std::deque<Painted> painted;
    int encoded = 0;
    bool failed = false;
    std::mutex mutex;
    std::condition_variable changed;

    const auto fail = [&](const std::exception& e) {
        const std::scoped_lock lock(mutex);
        if (!failed)
            failure = e.what();
        failed = true;
        changed.notify_all();
    };
    const auto rowsOf = [&](int band) { return std::min(kBandRows, size.height - band * kBandRows); };
    // Encodes a painted band (called unlocked), then gives its buffer back.
    const auto encode = [&](const Painted& item, PngBandEncoder& encoder) {
        const QImage& buffer = buffers[static_cast<std::size_t>(item.buffer)];
        const QImage band(buffer.constBits(), size.width, rowsOf(item.band), buffer.bytesPerLine(),
                          QImage::Format_RGB32);
        PngBand out = encoder.encode(band, item.band == bandCount - 1);
        const std::scoped_lock lock(mutex);
        bands[static_cast<std::size_t>(item.band)] = std::move(out);
        freeBuffers.push_back(item.buffer);
        ++encoded;
        changed.notify_all();
    };
    // Encodes painted bands until every band is encoded (or one failed).
    const auto encodeUntilDone = [&] {
        PngBandEncoder& encoder = bandWorkspace().encoder;
        try {
            for (;;) {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return failed || !painted.empty() || encoded == bandCount; });
                if (failed || painted.empty())
                    return;
                const Painted item = painted.front();
                painted.pop_front();
                lock.unlock();
                encode(item, encoder);
            }
        } catch (const std::exception& e) {
            fail(e);
        }
    };
    const auto paintAll = [&] {
        PngBandEncoder& encoder = bandWorkspace().encoder;
        try {
            for (int i = 0; i < bandCount; ++i) {
                std::unique_lock lock(mutex);
                while (!failed && freeBuffers.empty()) {
                    if (painted.empty()) {
                        changed.wait(lock);
                        continue;
                    }
                    const Painted item = painted.front();
                    painted.pop_front();
                    lock.unlock();
                    encode(item, encoder);
                    lock.lock();
                }
                if (failed)
                    return;
                const int b = freeBuffers.back();
                freeBuffers.pop_back();
                lock.unlock();

                QImage& buffer = buffers[static_cast<std::size_t>(b)];
                if (buffer.isNull())
                    buffer = QImage(size.width, bufferRows, QImage::Format_RGB32);
                if (buffer.isNull())
                    throw std::runtime_error(allocationFailure(size));
                QImage band(buffer.bits(), size.width, rowsOf(i), buffer.bytesPerLine(),
                            QImage::Format_RGB32);
                paintPosterBandInto(band, layout, fonts, size, i * kBandRows);

                lock.lock();
                painted.push_back({i, b});
                changed.notify_one();
            }
        } catch (const std::exception& e) {
            fail(e);
            return;
        }
        encodeUntilDone();
    };
    const auto helper = [&] {
        const int b = nextBuffer++;
        try {
            QImage& buffer = buffers[static_cast<std::size_t>(b)];
            buffer = QImage(size.width, bufferRows, QImage::Format_RGB32);
            if (buffer.isNull())
                throw std::runtime_error(allocationFailure(size));
            buffer.fill(cssColor(kPosterBackground));
        } catch (const std::exception& e) {
            fail(e);
            return;
        }
        {
            const std::scoped_lock lock(mutex);
            freeBuffers.push_back(b);
            changed.notify_all();
        }
        encodeUntilDone();
    };
    runAlongside(threads - 1, Pool::Avoid, helper, paintAll);
}

} // namespace

PosterPng renderPosterPng(const poster::PosterLayout& layout, const PosterFonts& fonts, int threads,
                          BandPainters painters) {
    PosterPng out;
    const PosterImageSize size = exportImageSize(layout);
    out.width = size.width;
    out.height = size.height;
    const int bandCount = (size.height + kBandRows - 1) / kBandRows;
    std::vector<PngBand> bands(static_cast<std::size_t>(bandCount));
    std::optional<std::string> failure;
    if (threads <= 0)
        threads = std::max(1, QThread::idealThreadCount());
    threads = std::min(threads, bandCount);
    if (painters == BandPainters::ThisThread && threads > 1)
        encodeBandsPaintedHere(layout, fonts, size, threads, bands, failure);
    else
        encodeBandsEverywhere(layout, fonts, size, threads, bands, failure);
    if (failure) {
        out.error = QStringLiteral("Error: ") + QString::fromStdString(*failure);
        return out;
    }
    out.bytes = assemblePng(size.width, size.height, bands);
    return out;
}

std::string pngDataUrl(const std::vector<std::uint8_t>& png) {
    return "data:image/png;base64," + encodeBase64(png);
}

} // namespace cantiva
