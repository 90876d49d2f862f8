// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the lyrics board draws, decided without a screen: which annotations cover each key, the
// per-line flags and row metrics, every cell's classes, bracket borders and corner radii, the
// chips of each cell, and the geometry of rows, cells and spaces for given character widths.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/library/library_state.hpp"

namespace cantiva {

enum class KeyPosition { Single, Start, Middle, End };
const char* keyPositionName(KeyPosition position);

// Annotations covering one key, as indices into the song's annotations, in stored order.
struct KeyEntry {
    std::vector<std::size_t> marks;    // readings left out
    std::vector<std::size_t> notes;    // every annotation that is not a mark
    std::vector<std::size_t> readings; // marks that are readings: drawn as text, not as chips
};
using AnnotationsByKey = std::unordered_map<CharKey, KeyEntry>;

AnnotationsByKey annotationsByKey(const std::vector<Annotation>& annotations);

struct LineFlags {
    bool hasMark = false;
    bool hasNote = false;
    std::size_t readingRows = 0; // the most readings any character of the line carries
    bool operator==(const LineFlags&) const = default;
};
std::vector<LineFlags> lineFlags(const std::vector<Annotation>& annotations, std::size_t lineCount);

// Place of a key among an annotation's keys in key order (first occurrence).
KeyPosition keyPositionInSorted(const CharKey& key, const std::vector<CharKey>& sortedKeys);

// Everything about the annotations that the board looks up per cell, built once per change.
struct AnnotationIndex {
    AnnotationsByKey byKey;
    std::vector<std::vector<CharKey>> sortedKeys; // per annotation
    std::vector<CharKey> medians;                 // per annotation
    std::vector<bool> isMark;                     // per annotation, readings included
    std::vector<bool> isReading;                  // per annotation
};
AnnotationIndex buildAnnotationIndex(const std::vector<Annotation>& annotations);
// The same flags as from the annotations themselves.
std::vector<LineFlags> lineFlags(const AnnotationIndex& index, std::size_t lineCount);

struct RowMetrics {
    double minHeight;
    double cellMarginTop;
    double cellMarginBottom;
};
RowMetrics rowMetrics(LineFlags flags);

// Colour source of one border side: the plain frame, the mark or note bracket, or none.
enum class BorderTint { Frame, Mark, Note, Transparent };

struct CellFrame {
    double borderTop = 1, borderRight = 1, borderBottom = 1, borderLeft = 1;
    BorderTint tintTop = BorderTint::Frame, tintRight = BorderTint::Frame;
    BorderTint tintBottom = BorderTint::Frame, tintLeft = BorderTint::Frame;
    double radiusTopLeft = 10, radiusTopRight = 10, radiusBottomRight = 10, radiusBottomLeft = 10;
    bool operator==(const CellFrame&) const = default;
};

// The bracket rules applied in order over the plain cell frame.
CellFrame cellFrame(std::optional<KeyPosition> mark, std::optional<KeyPosition> note);
// "char-cell selected has-mark has-note mark-start note-end", in that order.
std::string cellClasses(bool selected, std::optional<KeyPosition> mark, std::optional<KeyPosition> note);

// A cell's character that is white space to text layout (tab, carriage return): inside the cell
// it collapses to nothing, so the cell takes its minimum width and shows no glyph.
bool collapsesInCell(std::string_view ch);

// A chip shows its text on one line: runs of blanks (line breaks included) become one space.
std::string chipText(std::string_view text);

// Board geometry (CSS pixels, board-local, origin at the board's outer top-left corner).
namespace board {
inline constexpr double kBorder = 1;
inline constexpr double kPadX = 28;
inline constexpr double kPadY = 38;
inline constexpr double kRowGap = 10;
inline constexpr double kCellHeight = 44;
inline constexpr double kCellMinWidth = 38;
inline constexpr double kCellPadX = 9;
inline constexpr double kCellMarginX = 2;
inline constexpr double kSpacePadX = 8;
inline constexpr double kSpaceMarginX = 5;
inline constexpr double kChipHeight = 22;
inline constexpr double kChipGap = 4;
inline constexpr double kChipMaxWidth = 260;
inline constexpr double kChipPadX = 8;
inline constexpr double kStackOffset = 4; // from the cell's outer edge
// A row of readings over the cells; a line without readings has none and keeps its height.
inline constexpr double kReadingRowHeight = 16;
inline constexpr int kReadingPixelSize = 11;
inline constexpr int kReadingMinPixelSize = 9;
} // namespace board

struct BoardCell {
    CharKey key; // empty for a space
    std::string text;
    bool isSpace = false;
    std::size_t line = 0;
    double x = 0, y = 0, width = 0, height = board::kCellHeight;
    bool selected = false;
    std::optional<KeyPosition> markPosition;
    std::optional<KeyPosition> notePosition;
    CellFrame frame;
    std::vector<std::size_t> topChips; // annotation indices, stored order
    std::vector<std::size_t> bottomChips;
    std::vector<std::size_t> readings; // stored order, the first nearest the cell
};

struct BoardRow {
    double top = 0;
    double height = 0;
    LineFlags flags;
    std::size_t firstCell = 0;
    std::size_t cellCount = 0;
    double contentRight = 0; // right edge of the last element's margin box
};

struct BoardLayout {
    std::vector<BoardRow> rows;
    std::vector<BoardCell> cells; // cells and spaces, row by row
    std::unordered_map<CharKey, std::size_t> cellByKey;
    double contentWidth = 0; // outer right edge the content needs (padding and border included)
    double height = 0;       // outer height of the board
};

struct BoardMeasure {
    std::function<double(const std::string&)> charWidth; // advance of one character at 20 px
    double commaWidth = 12;                              // advance of "，" at 12 px
};

BoardLayout layoutBoard(std::string_view lyrics, const AnnotationIndex& index, const BoardMeasure& measure);
// Marks the selected cells; returns the indices of the cells whose flag changed.
std::vector<std::size_t> applySelection(BoardLayout& layout, const std::vector<CharKey>& selectedKeys);

} // namespace cantiva
