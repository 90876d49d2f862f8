#include "app/host/box_shadow.hpp"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace cantiva {

namespace {

// One pass of a running-sum box blur along rows (or columns), radius r, edges clamped to zero.
void boxBlur(std::vector<float>& data, int w, int h, int r, bool rows) {
    if (r <= 0)
        return;
    const int lines = rows ? h : w;
    const int len = rows ? w : h;
    std::vector<float> line(static_cast<std::size_t>(len));
    const float scale = 1.0f / static_cast<float>(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& {
            return rows ? data[static_cast<std::size_t>(l * w + i)]
                        : data[static_cast<std::size_t>(i * w + l)];
        };
        float sum = 0;
        for (int i = 0; i <= std::min(r, len - 1); ++i)
            sum += at(i);
        for (int i = 0; i < len; ++i) {
            line[static_cast<std::size_t>(i)] = sum * scale;
            if (i + r + 1 < len)
                sum += at(i + r + 1);
            if (i - r >= 0)
                sum -= at(i - r);
        }
        for (int i = 0; i < len; ++i)
            at(i) = line[static_cast<std::size_t>(i)];
    }
}

} // namespace

ShadowPainter::ShadowPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void ShadowPainter::setColor(const QColor& c) {
    if (c != color_) {
        color_ = c;
        emit appearanceChanged();
        update();
    }
}
void ShadowPainter::setBlur(qreal b) {
    if (b != blur_) {
        blur_ = b;
        emit appearanceChanged();
        update();
    }
}
void ShadowPainter::setBoxRadius(qreal r) {
    if (r != boxRadius_) {
        boxRadius_ = r;
        emit appearanceChanged();
        update();
    }
}

void ShadowPainter::paint(QPainter* painter) {
    const int w = static_cast<int>(std::ceil(width()));
    const int h = static_cast<int>(std::ceil(height()));
    if (w <= 0 || h <= 0 || color_.alpha() == 0)
        return;

    // The box's coverage mask, blurred by three box passes (close to a Gaussian of sigma blur/2).
    QImage mask(w, h, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        const QRectF rect(blur_, blur_, width() - 2 * blur_, height() - 2 * blur_);
        box.addRoundedRect(rect, boxRadius_, boxRadius_);
        p.fillPath(box, Qt::black);
    }
    std::vector<float> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const uchar* row = mask.constScanLine(y);
        for (int x = 0; x < w; ++x)
            alpha[static_cast<std::size_t>(y * w + x)] = row[x] / 255.0f;
    }
    const double sigma = blur_ / 2;
    const int r = static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2));
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, w, h, r, true);
        boxBlur(alpha, w, h, r, false);
    }

    QImage shadow(w, h, QImage::Format_ARGB32_Premultiplied);
    const float ca = static_cast<float>(color_.alphaF());
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const float a = std::clamp(alpha[static_cast<std::size_t>(y * w + x)] * ca, 0.0f, 1.0f);
            row[x] = qPremultiply(qRgba(color_.red(), color_.green(), color_.blue(), qRound(a * 255)));
        }
    }
    painter->drawImage(QPointF(0, 0), shadow);
}

} // namespace cantiva
