// The lyrics board: the active song's lines as rows of character cells, with the selection,
// the bracket borders of marks and notes and their label chips. It runs the pointer gesture of
// the selection (press, drag across cells, release anywhere) and places the floating menu.
// Rows and chips are painted by small child layers so that only what changes is repainted.
#pragma once

#include <QElapsedTimer>
#include <QFont>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "core/editor/board_model.hpp"
#include "core/library/song.hpp"

class QPainter;

namespace cantiva {

class AppState;
class BoardLayer;

class LyricsBoard : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The page Flickable: the menu anchor is a position within its content.
    Q_PROPERTY(QQuickItem* page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(qreal contentWidth READ contentWidth NOTIFY layoutChanged)
    Q_PROPERTY(int cellCount READ cellCount NOTIFY layoutChanged)

public:
    explicit LyricsBoard(QQuickItem* parent = nullptr);
    ~LyricsBoard() override;

    QQuickItem* page() const { return page_; }
    void setPage(QQuickItem* page);
    qreal contentWidth() const { return layout_.contentWidth; }
    int cellCount() const { return static_cast<int>(layout_.cellByKey.size()); }

    // True when a press at this window position lands on a character cell or a space.
    Q_INVOKABLE bool hitsCellOrSpace(QPointF scenePos) const;
    // Board-local border box of the cell with that key (empty when there is none).
    Q_INVOKABLE QRectF cellRect(const QString& key) const;
    // Board-local box of the element (cell or space) at a line and character index.
    Q_INVOKABLE QRectF elementRect(int line, int ch) const;
    Q_INVOKABLE QString cellClasses(const QString& key) const;
    Q_INVOKABLE QStringList topChips(const QString& key) const;
    Q_INVOKABLE QStringList bottomChips(const QString& key) const;
    Q_INVOKABLE QRectF chipRect(const QString& key, bool top, int index) const; // board-local
    Q_INVOKABLE qreal rowHeight(int line) const;

    bool contains(const QPointF& point) const override;

    // Painting, called by the layers with a painter in board coordinates.
    void paintRow(QPainter& painter, std::size_t row, const QRectF& clip) const;
    void paintChips(QPainter& painter, std::size_t row) const;

    // Rebuilds everything from the given song (public for the benchmark).
    void rebuild(const Song& song);
    void refreshSelection(const std::vector<CharKey>& selectedKeys);

signals:
    void pageChanged();
    void layoutChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;

private:
    struct Chip {
        QRectF rect;
        QString text; // already cut to fit, with its ellipsis
        bool mark = true;
    };
    struct CellAnim {
        double hover = 0, hoverTarget = 0, selected = 0, selectedTarget = 0;
        bool moving() const { return hover != hoverTarget || selected != selectedTarget; }
    };

    void onSongChanged();
    void onSelectionChanged();
    int elementAt(QPointF local) const; // index into layout_.cells, -1 when none
    int cellAt(QPointF local) const;    // a character cell only
    void setHovered(int cell);
    void animateCell(std::size_t cell);
    void stepAnimations();
    void updateCellArea(std::size_t cell);
    void syncLayers();
    void endDrag();
    void placeAnchor(const std::vector<CharKey>& keys);
    void paintCell(QPainter& painter, const BoardCell& cell, const CellAnim& anim) const;
    QRectF rowPaintRect(std::size_t row) const;

    AppState* state_ = nullptr;
    QPointer<QQuickItem> page_;
    std::string songId_;
    std::string lyrics_;
    std::vector<Annotation> annotations_;
    AnnotationIndex index_;
    BoardLayout layout_;
    std::vector<std::vector<Chip>> rowChips_;
    std::vector<CellAnim> anims_;
    std::vector<std::size_t> moving_;
    std::vector<BoardLayer*> rowLayers_;
    std::vector<BoardLayer*> chipLayers_;
    QTimer animationTimer_;
    QElapsedTimer animationClock_;
    int hovered_ = -1;
    int lastEntered_ = -1;
    bool grabbing_ = false;
    QFont charFont_;
    QFont commaFont_;
    QFont chipFont_;
};

} // namespace cantiva
