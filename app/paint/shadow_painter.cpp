// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/paint/shadow_painter.hpp"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/paint/shadow_image.hpp"

namespace cantiva {

namespace {

// Owns the shared texture of the nine pieces below it.
struct ShadowNode : QSGNode {
    // The pieces hold plain pointers to this texture, so it lives on their parent node and is
    // replaced only in updatePaintNode.
    std::unique_ptr<QSGTexture> texture;
};

// Pieces along one axis: item range and texture range.
struct Span {
    qreal from, to;
    int srcFrom, srcTo;
};

// Splits one axis into pieces. If the texture covers the whole length, a single piece maps it
// straight through; otherwise both ends keep their size and the one texel between them is
// stretched over the rest. With length 300, compressed 81 and reach 40, item range 0 to 40 shows
// texels 0 to 40, 40 to 260 shows the texel from 40 to 41, and 260 to 300 shows texels 41 to 81.
std::vector<Span> spans(qreal length, int compressed, int reach) {
    if (compressed >= static_cast<int>(std::ceil(length)))
        return {{0, length, 0, compressed}};
    return {{0, qreal(reach), 0, reach},
            {qreal(reach), length - reach, reach, reach + 1},
            {length - reach, length, compressed - reach, compressed}};
}

} // namespace

ShadowPainter::ShadowPainter(QQuickItem* parent) : QQuickItem(parent) {
    // Qt Quick calls updatePaintNode only for items that set this flag.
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
        // Must cap as compressedShadow does, so that the flag is set when the texture would get
        // another size. At a limit of 81, growing from 300 to 400 keeps the picture, while 60 to
        // 70 needs a new one.
        const auto capped = [limit](const QSizeF& s) {
            return QSize(std::min(limit, int(std::ceil(s.width()))),
                         std::min(limit, int(std::ceil(s.height()))));
        };
        if (capped(newGeometry.size()) != capped(oldGeometry.size()))
            imageDirty_ = true;
        // Even when the picture is kept, the pieces have to be stretched to the new size.
        update();
    }
}

// With blur 10 and radius 8 the result is 10 + 8 + 20 + 2 = 40, which makes the largest texture 81
// pixels each way.
int ShadowPainter::cornerReach() const {
    // The blur spreads about 1.5 * blur from an edge; the corner's curve adds the radius.
    return static_cast<int>(std::ceil(blur_ + std::max<qreal>(0, boxRadius_) + 2 * blur_)) + 2;
}

QImage ShadowPainter::compressedShadow() const {
    const int limit = 2 * cornerReach() + 1;
    const int w = std::min(limit, static_cast<int>(std::ceil(width())));
    const int h = std::min(limit, static_cast<int>(std::ceil(height())));
    if (w <= 0 || h <= 0)
        return {};
    return roundedBoxShadow(QSize(w, h), QRectF(blur_, blur_, w - 2 * blur_, h - 2 * blur_), boxRadius_,
                            blur_, color_);
}

QSGNode* ShadowPainter::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<ShadowNode*>(old);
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
    const int pieces = static_cast<int>(columns.size() * rows.size());
    if (node->childCount() != 0 && node->childCount() != pieces) {
        // Another number of pieces (the box grew past its corners or shrank below them): a new
        // node. The software renderer kept drawing a piece added to the old one where it first
        // stood, with the shadow's colour over the page.
        delete node;
        node = new ShadowNode;
        node->texture.reset(window()->createTextureFromImage(compressedShadow()));
    }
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
