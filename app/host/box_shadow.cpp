/*
 * Draws the soft shadow of a rounded box as a small blurred picture stretched over the item.
 * Setters and size changes mark the picture stale and ask for a repaint; updatePaintNode then
 * fetches a new one from compressedShadow, which blurs it or takes it from a cache shared by all
 * items. spans() cuts picture and item alike, so corners keep their size while one middle pixel is
 * stretched. cornerReach() sets both the picture's size and the cuts, so the two must keep using
 * the same value.
 */
#include "app/host/box_shadow.hpp"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace cantiva {

namespace {

// One pass of a running-sum box blur along rows (or columns), radius r, edges clamped to zero.
void boxBlur(std::vector<float>& data, int w, int h, int r, bool rows) {
    if (r <= 0)
        return;
    const int lines = rows ? h : w;
    const int len = rows ? w : h;
    // Results go to a separate line first, because the running sum still has to subtract original
    // values behind the current position.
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

// The shadow of a box inset by `blur` in a w x h picture (three box passes, close to a Gaussian
// of sigma blur/2).
QImage blurredBox(int w, int h, qreal blur, qreal radius, const QColor& colour) {
    QImage mask(w, h, QImage::Format_Alpha8);
    mask.fill(0);
    {
        // The inner scope ends the painter before the mask's pixels are read.
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(blur, blur, w - 2 * blur, h - 2 * blur), radius, radius);
        p.fillPath(box, Qt::black);
    }
    // Floats carry the fractions through all the passes; bytes would round at each one.
    std::vector<float> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const uchar* row = mask.constScanLine(y);
        for (int x = 0; x < w; ++x)
            alpha[static_cast<std::size_t>(y * w + x)] = row[x] / 255.0f;
    }
    const double sigma = blur / 2;
    // Three boxes of width 2r+1 have the variance ((2r+1)^2 - 1) / 4; setting that to sigma^2 and
    // solving for r gives this line. Blur 16 means sigma 8, so (16.03 - 1) / 2 = 7.52 and r = 8.
    const int r = static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2));
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, w, h, r, true);
        boxBlur(alpha, w, h, r, false);
    }
    QImage shadow(w, h, QImage::Format_ARGB32_Premultiplied);
    const float ca = static_cast<float>(colour.alphaF());
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // The clamp catches the small rounding drift of the running sums, which could
            // otherwise leave the range of a byte.
            const float a = std::clamp(alpha[static_cast<std::size_t>(y * w + x)] * ca, 0.0f, 1.0f);
            row[x] = qPremultiply(qRgba(colour.red(), colour.green(), colour.blue(), qRound(a * 255)));
        }
    }
    return shadow;
}

// Owns the shared texture of the nine pieces below it.
struct ShadowNode : QSGNode {
    // The pieces only point at this texture and do not own it, so deleting one leaves it intact
    // for the others.
    std::unique_ptr<QSGTexture> texture;
};

// Pieces along one axis: item range and texture range.
struct Span {
    qreal from, to;
    int srcFrom, srcTo;
};

std::vector<Span> spans(qreal length, int compressed, int reach) {
    // A picture as long as the item is shown in one piece. Otherwise, with reach 10 and a picture
    // of 21, a length of 100 gives 0-10 from pixels 0-10, 10-90 from pixel 10 alone, and 90-100
    // from pixels 11-21.
    if (compressed >= static_cast<int>(std::ceil(length)))
        return {{0, length, 0, compressed}};
    return {{0, qreal(reach), 0, reach},
            {qreal(reach), length - reach, reach, reach + 1},
            {length - reach, length, compressed - reach, compressed}};
}

} // namespace

ShadowPainter::ShadowPainter(QQuickItem* parent) : QQuickItem(parent) {
    // Without this flag the scene graph does not call updatePaintNode.
    setFlag(ItemHasContents);
}

void ShadowPainter::changed() {
    imageDirty_ = true;
    emit appearanceChanged();
    update();
}

void ShadowPainter::setColor(const QColor& c) {
    if (c != color_) {
        color_ = c;
        changed();
    }
}
void ShadowPainter::setBlur(qreal b) {
    if (b != blur_) {
        blur_ = b;
        changed();
    }
}
void ShadowPainter::setBoxRadius(qreal r) {
    if (r != boxRadius_) {
        boxRadius_ = r;
        changed();
    }
}

void ShadowPainter::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        // The picture changes only while the box is smaller than its corners and blur.
        const int limit = 2 * cornerReach() + 1;
        const auto capped = [limit](const QSizeF& s) {
            return QSize(std::min(limit, int(std::ceil(s.width()))),
                         std::min(limit, int(std::ceil(s.height()))));
        };
        // With a limit of 21, growing from 100 to 200 keeps the texture, while growing from 15 to
        // 100 needs a new one.
        if (capped(newGeometry.size()) != capped(oldGeometry.size()))
            imageDirty_ = true;
        // Needed even when the picture stays, because the pieces must be stretched to the new
        // size.
        update();
    }
}

int ShadowPainter::cornerReach() const {
    // The blur spreads about 1.5 * blur from an edge; the corner's curve adds the radius.
    return static_cast<int>(std::ceil(blur_ + std::max<qreal>(0, boxRadius_) + 2 * blur_)) + 2;
}

QImage ShadowPainter::compressedShadow() const {
    // Two corners plus one pixel: the middle pixel is the part that can be stretched without
    // changing the look.
    const int limit = 2 * cornerReach() + 1;
    const int w = std::min(limit, static_cast<int>(std::ceil(width())));
    const int h = std::min(limit, static_cast<int>(std::ceil(height())));
    if (w <= 0 || h <= 0)
        return {};
    // Many equal boxes (a list's buttons) share one blur.
    static QHash<QString, QImage> cache;
    // The key holds every input of blurredBox; a new parameter must join it, or boxes that differ
    // would share a picture.
    const QString key =
        QStringLiteral("%1 %2 %3 %4 %5").arg(w).arg(h).arg(blur_).arg(boxRadius_).arg(color_.rgba());
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    // Bounds the memory while values are animated. Images already handed out survive the clearing,
    // since QImage shares its data by reference count.
    if (cache.size() > 64)
        cache.clear();
    return *cache.insert(key, blurredBox(w, h, blur_, boxRadius_, color_));
}

QSGNode* ShadowPainter::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<ShadowNode*>(old);
    // Returning null does not free the old node, so it is deleted here.
    if (width() <= 0 || height() <= 0 || color_.alpha() == 0 || !window()) {
        delete node;
        imageDirty_ = true;
        return nullptr;
    }
    if (!node) {
        node = new ShadowNode;
        imageDirty_ = true;
    }
    if (imageDirty_) {
        node->texture.reset(window()->createTextureFromImage(compressedShadow()));
        imageDirty_ = false;
    }
    const QSize size = node->texture->textureSize();
    const int reach = cornerReach();
    const auto columns = spans(width(), size.width(), reach);
    const auto rows = spans(height(), size.height(), reach);
    // One, three or nine pieces, depending on which axes are stretched.
    const int pieces = static_cast<int>(columns.size() * rows.size());
    // Deleting a node also takes it out of its parent, so the count falls and the loop ends.
    while (node->childCount() > pieces)
        delete node->lastChild();
    while (node->childCount() < pieces) {
        // A piece is complete before it joins the tree (the software renderer looks at it at once).
        QSGImageNode* piece = window()->createImageNode();
        piece->setFiltering(QSGTexture::Linear);
        piece->setTexture(node->texture.get());
        node->appendChildNode(piece);
    }
    auto* child = static_cast<QSGImageNode*>(node->firstChild());
    for (const Span& row : rows) {
        for (const Span& column : columns) {
            // Pieces kept from an earlier frame may still point at a texture that was just
            // replaced, so each is set again.
            child->setTexture(node->texture.get());
            child->setSourceRect(
                QRectF(column.srcFrom, row.srcFrom, column.srcTo - column.srcFrom, row.srcTo - row.srcFrom));
            child->setRect(QRectF(column.from, row.from, column.to - column.from, row.to - row.from));
            child = static_cast<QSGImageNode*>(child->nextSibling());
        }
    }
    return node;
}

} // namespace cantiva
