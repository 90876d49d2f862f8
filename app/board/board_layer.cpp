#include "app/board/board_layer.hpp"

#include <QPainter>

#include "app/board/lyrics_board.hpp"

namespace cantiva {

BoardLayer::BoardLayer(LyricsBoard* board, bool chips)
    : QQuickPaintedItem(board), board_(board), chips_(chips) {
    setZ(chips ? 6 : 0);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setAntialiasing(true);
}

void BoardLayer::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    const QRectF clip =
        painter->hasClipping() ? painter->clipBoundingRect() : QRectF(0, 0, width(), height());
    painter->translate(-x(), -y());
    if (chips_)
        board_->paintChips(*painter, row_);
    else
        board_->paintRow(*painter, row_, clip.translated(x(), y()));
}

} // namespace cantiva
