// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The poster of the active song at its natural size, for the preview dialog: recomposed whenever
// the song changes while the item is visible. Its size is the export area grown by what reaches out
// of it to the right and at the bottom.
#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include "core/poster/poster_geometry.hpp"
#include "render/poster_painter.hpp"

namespace cantiva {

class PosterView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int areaWidth READ areaWidth NOTIFY layoutChanged)
    Q_PROPERTY(int areaHeight READ areaHeight NOTIFY layoutChanged)

public:
    explicit PosterView(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    int areaWidth() const { return static_cast<int>(layout_.area.width); }
    int areaHeight() const { return static_cast<int>(std::ceil(layout_.area.height)); }
    const poster::PosterLayout& layout() const { return layout_; }

signals:
    void layoutChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void recompose();

    poster::PosterLayout layout_;
    PosterFonts fonts_;
    bool stale_ = true;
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
