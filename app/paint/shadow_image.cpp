// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/paint/shadow_image.hpp"

#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdint>

#include "core/imaging/gaussian_blur.hpp"

namespace cantiva {

namespace {

// The widest Gaussian worked out pixel for pixel.
constexpr double kFineSigma = 6;

QImage paintShadow(QSize size, const QRectF& box, qreal boxRadius, qreal blur, const QColor& colour) {
    const double sigma = blur / 2;
    // A wide blur leaves nothing finer than several pixels: it is worked out on a grid that many
    // times coarser and scaled up smoothly, in a fraction of the time (the panels' wide shadows
    // took tens of milliseconds each at every start), with the same look.
    if (const int step = static_cast<int>(sigma / kFineSigma); step > 1) {
        const QSize coarse((size.width() + step - 1) / step, (size.height() + step - 1) / step);
        const QRectF coarseBox(box.x() / step, box.y() / step, box.width() / step, box.height() / step);
        const QImage small = paintShadow(coarse, coarseBox, boxRadius / step, blur / step, colour);
        return small.scaled(coarse * step, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .copy(QRect(QPoint(0, 0), size));
    }
    // The blur repeats edge pixels; a clear margin as wide as its reach makes the space beyond the
    // picture empty instead.
    int margin = 0;
    for (const int width : boxWidthsForGaussian(sigma))
        margin += (width - 1) / 2;
    QImage work(size.width() + 2 * margin, size.height() + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    work.fill(Qt::transparent);
    {
        QPainter p(&work);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(box.translated(margin, margin), boxRadius, boxRadius);
        p.fillPath(path, Qt::black);
    }
    gaussianBlur(reinterpret_cast<std::uint32_t*>(work.bits()), work.width(), work.height(),
                 static_cast<int>(work.bytesPerLine() / 4), sigma);

    // The coverage (alpha) is blurred at full strength and scaled by the colour's opacity once.
    QImage shadow(size, QImage::Format_ARGB32_Premultiplied);
    const float opacity = static_cast<float>(colour.alphaF());
    for (int y = 0; y < size.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(work.constScanLine(y + margin)) + margin;
        auto* out = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const float a = std::clamp(static_cast<float>(qAlpha(in[x])) / 255.0f * opacity, 0.0f, 1.0f);
            out[x] = qPremultiply(qRgba(colour.red(), colour.green(), colour.blue(), qRound(a * 255)));
        }
    }
    return shadow;
}

} // namespace

QImage roundedBoxShadow(QSize size, const QRectF& box, qreal boxRadius, qreal blur, const QColor& colour) {
    if (size.isEmpty())
        return {};
    // Painted from the scene graph's thread and the GUI thread alike.
    static QMutex mutex;
    static QHash<QString, QImage> cache;
    const QString key = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(box.x())
                            .arg(box.y())
                            .arg(box.width())
                            .arg(box.height())
                            .arg(boxRadius)
                            .arg(blur)
                            .arg(colour.rgba());
    {
        const QMutexLocker lock(&mutex);
        if (const auto it = cache.constFind(key); it != cache.constEnd())
            return *it;
    }
    QImage shadow = paintShadow(size, box, boxRadius, blur, colour);
    const QMutexLocker lock(&mutex);
    if (cache.size() > 64)
        cache.clear();
    cache.insert(key, shadow);
    return shadow;
}

} // namespace cantiva
