// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The poster of the active song at its natural size, for the preview dialog: recomposed whenever
// the song changes while the item is visible. Its size is the export area grown by what reaches out
// of it to the right and at the bottom.
//
// Only the part the scroll view shows is painted, in bands (PosterTile) that are recycled as the
// view scrolls: a poster of any length stays crisp (no band is taller than a texture may be) and
// costs a few bands of memory.
#pragma once

#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>
#include <map>
#include <vector>

#include "core/poster/poster_geometry.hpp"
#include "render/poster_painter.hpp"

namespace cantiva {

class PosterTile;

class PosterView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int areaWidth READ areaWidth NOTIFY layoutChanged)
    Q_PROPERTY(int areaHeight READ areaHeight NOTIFY layoutChanged)
    // The part of the poster the scroll view shows, in the poster's own coordinates.
    Q_PROPERTY(qreal viewTop READ viewTop WRITE setViewTop NOTIFY viewChanged)
    Q_PROPERTY(qreal viewHeight READ viewHeight WRITE setViewHeight NOTIFY viewChanged)

public:
    static constexpr int kTileHeight = 512;

    explicit PosterView(QQuickItem* parent = nullptr);
    ~PosterView() override;

    int areaWidth() const { return static_cast<int>(layout_.area.width); }
    int areaHeight() const { return static_cast<int>(std::ceil(layout_.area.height)); }
    const poster::PosterLayout& layout() const { return layout_; }
    const PosterFonts& fonts() const { return fonts_; }

    qreal viewTop() const { return viewTop_; }
    qreal viewHeight() const { return viewHeight_; }
    void setViewTop(qreal top);
    void setViewHeight(qreal height);

    // The bands that exist now.
    std::size_t tileCount() const { return tiles_.size(); }

signals:
    void layoutChanged();
    void viewChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void recompose();
    void placeTiles();
    void releaseAll();

    poster::PosterLayout layout_;
    PosterFonts fonts_;
    bool stale_ = true;
    qreal viewTop_ = 0;
    qreal viewHeight_ = 0;
    std::map<int, PosterTile*> tiles_; // by band index
    std::vector<PosterTile*> spare_;
};

// One band of the poster: rows [top, top + height) at the view's full width.
class PosterTile : public QQuickPaintedItem {
    Q_OBJECT
public:
    explicit PosterTile(PosterView* view);
    void paint(QPainter* painter) override;

private:
    PosterView* view_;
};

// The preview's backdrop: 14 px squares, every other one tinted, over whatever lies beneath.
class PosterCheckerboard : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // Rounds the bottom corners, where the board meets the dialog's rounded edge.
    Q_PROPERTY(qreal bottomRadius MEMBER bottomRadius_ NOTIFY colorChanged)
public:
    explicit PosterCheckerboard(QQuickItem* parent = nullptr) : QQuickPaintedItem(parent) {}
    void paint(QPainter* painter) override;
    QColor color() const { return color_; }
    void setColor(const QColor& c);
signals:
    void colorChanged();

private:
    QColor color_;
    qreal bottomRadius_ = 0;
};

} // namespace cantiva
