// One painted layer of the lyrics board: the cells of one row, or the label chips of one row
// (the chips lie above every row and let the pointer through).
#pragma once

#include <QQuickPaintedItem>

namespace cantiva {

class LyricsBoard;

class BoardLayer : public QQuickPaintedItem {
    Q_OBJECT

public:
    BoardLayer(LyricsBoard* board, bool chips);
    void setRow(std::size_t row) { row_ = row; }
    std::size_t row() const { return row_; }
    void paint(QPainter* painter) override;

private:
    LyricsBoard* board_;
    bool chips_;
    std::size_t row_ = 0;
};

} // namespace cantiva
