// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/editor/board_model.hpp"

#include <algorithm>
#include <cmath>

#include "core/editor/char_keys.hpp"
#include "core/editor/reading_marks.hpp"
#include "core/text/utf8.hpp"

namespace cantiva {

// Computes the lyrics board as plain data: rows, cells, frames and chips with their positions.
// buildAnnotationIndex first digests the annotations into per-key and per-annotation tables;
// layoutBoard then walks the lyrics line by line, sizes each row through rowMetrics and places its
// cells from left to right. Annotations are referred to by their position in the vector, so the
// index and the layout fit only the vector they were built from. applySelection runs afterwards on
// a finished layout and changes nothing but the selected flags.
const char* keyPositionName(KeyPosition position) {
    switch (position) {
    case KeyPosition::Single:
        return "single";
    case KeyPosition::Start:
        return "start";
    case KeyPosition::Middle:
        return "middle";
    case KeyPosition::End:
        return "end";
    }
    // Reached only by a value outside the four enumerators.
    return "single";
}

AnnotationsByKey annotationsByKey(const std::vector<Annotation>& annotations) {
    AnnotationsByKey index;
    for (std::size_t i = 0; i < annotations.size(); ++i) {
        const bool mark = annotations[i].isMark();
        const bool reading = readingKindOf(annotations[i]).has_value();
        for (const auto& key : annotations[i].keys) {
            // The reading test comes first because a reading also counts as a mark; asked the
            // other way round, it would land among the chips.
            auto& entry = index[key];
            (reading ? entry.readings : mark ? entry.marks : entry.notes).push_back(i);
        }
    }
    return index;
}

namespace {

// Flags the line a key names, when it names one of the lines.
void flagLine(std::vector<LineFlags>& flags, const CharKey& key, bool mark) {
    // The checks must precede the cast, since converting a negative, NaN or too large double to an
    // index is undefined. With three lines, "2-5" flags the last one and "3-0" is ignored.
    const double line = parseCharKey(key).line;
    if (std::isnan(line) || line < 0 || line != std::floor(line) || line >= static_cast<double>(flags.size()))
        return;
    auto& f = flags[static_cast<std::size_t>(line)];
    (mark ? f.hasMark : f.hasNote) = true;
}

// The most readings on one character of a line (spaces have no key and carry none).
std::size_t readingRowsOf(const AnnotationIndex& index, std::size_t line,
                          const std::vector<std::string>& chars) {
    std::size_t rows = 0;
    // Spaces are skipped but still counted by ci, so the keys match those layoutBoard gives its
    // cells. The result is a maximum, not a sum: characters with one and three readings need three
    // rows.
    for (std::size_t ci = 0; ci < chars.size(); ++ci) {
        if (chars[ci] == " ")
            continue;
        if (const auto it = index.byKey.find(makeCharKey(line, ci)); it != index.byKey.end())
            rows = std::max(rows, it->second.readings.size());
    }
    return rows;
}

} // namespace

std::vector<LineFlags> lineFlags(const std::vector<Annotation>& annotations, std::size_t lineCount) {
    std::vector<LineFlags> flags(lineCount);
    for (const auto& annotation : annotations) {
        if (readingKindOf(annotation))
            continue; // a reading adds its own row, counted where the cells are laid out
        for (const auto& key : annotation.keys)
            flagLine(flags, key, annotation.isMark());
    }
    return flags;
}

// Leaves readingRows at zero, as the count needs the characters of the line; layoutBoard fills it
// in.
std::vector<LineFlags> lineFlags(const AnnotationIndex& index, std::size_t lineCount) {
    std::vector<LineFlags> flags(lineCount);
    for (std::size_t a = 0; a < index.sortedKeys.size(); ++a) {
        if (index.isReading[a])
            continue;
        for (const auto& key : index.sortedKeys[a])
            flagLine(flags, key, index.isMark[a]);
    }
    return flags;
}

// Expects a key that is in the list: an absent one is not reported, and among two or more keys it
// comes out as Middle. For "0-1", "0-2", "1-0" the answers are Start, Middle and End, so a bracket
// runs on across a line break.
KeyPosition keyPositionInSorted(const CharKey& key, const std::vector<CharKey>& sortedKeys) {
    const std::size_t n = sortedKeys.size();
    if (n == 1)
        return KeyPosition::Single;
    const auto it = std::find(sortedKeys.begin(), sortedKeys.end(), key);
    const std::size_t i = static_cast<std::size_t>(it - sortedKeys.begin());
    if (i == 0)
        return KeyPosition::Start;
    if (i + 1 == n)
        return KeyPosition::End;
    return KeyPosition::Middle;
}

AnnotationIndex buildAnnotationIndex(const std::vector<Annotation>& annotations) {
    AnnotationIndex index;
    index.byKey = annotationsByKey(annotations);
    index.sortedKeys.reserve(annotations.size());
    index.medians.reserve(annotations.size());
    index.isMark.reserve(annotations.size());
    index.isReading.reserve(annotations.size());
    // Each pass appends one entry to all four vectors, which keeps them parallel: position a means
    // the same annotation in each of them and in the lists of byKey.
    for (const auto& annotation : annotations) {
        index.isMark.push_back(annotation.isMark());
        index.isReading.push_back(readingKindOf(annotation).has_value());
        auto sorted = sortCharKeys(annotation.keys);
        // The median needs sorted keys and has to be taken before the next line moves them away.
        index.medians.push_back(medianOfSorted(sorted));
        index.sortedKeys.push_back(std::move(sorted));
    }
    return index;
}

RowMetrics rowMetrics(LineFlags flags) {
    const RowMetrics plain = flags.hasMark && flags.hasNote ? RowMetrics{126, 34, 42}
                             : flags.hasMark                ? RowMetrics{94, 34, 12}
                             : flags.hasNote                ? RowMetrics{104, 8, 42}
                                                            : RowMetrics{64, 8, 12};
    // Reading rows add the same amount to the height and the top margin, so the cell moves down
    // and the space below it stays. A marked line with two readings goes from 94 and 34 to 126 and
    // 66, with 12 still below.
    const double readings = static_cast<double>(flags.readingRows) * board::kReadingRowHeight;
    return {plain.minHeight + readings, plain.cellMarginTop + readings, plain.cellMarginBottom};
}

// The note rules run second and overwrite what the mark rules set, so the order of the two blocks
// matters. A mark Start with a note Middle first gets a top left radius of 13, then loses all four
// corners to 0; a mark Middle with a note Start ends with 13 at the bottom left and 0 elsewhere.
CellFrame cellFrame(std::optional<KeyPosition> mark, std::optional<KeyPosition> note) {
    CellFrame f;
    if (mark) {
        f.tintTop = BorderTint::Mark;
        f.borderTop = 3;
        if (*mark == KeyPosition::Start)
            f.radiusTopLeft = 13;
        if (*mark == KeyPosition::End)
            f.radiusTopRight = 13;
        // A middle cell drops its side tints and its corners, the bottom ones too, so that the
        // bracket reads as one line through neighbouring cells.
        if (*mark == KeyPosition::Middle) {
            f.tintLeft = f.tintRight = BorderTint::Transparent;
            f.radiusTopLeft = f.radiusTopRight = f.radiusBottomRight = f.radiusBottomLeft = 0;
        }
        if (*mark == KeyPosition::Single)
            f.radiusTopLeft = f.radiusTopRight = 13;
    }
    if (note) {
        f.tintBottom = BorderTint::Note;
        f.borderBottom = 3;
        if (*note == KeyPosition::Start)
            f.radiusBottomLeft = 13;
        if (*note == KeyPosition::End)
            f.radiusBottomRight = 13;
        if (*note == KeyPosition::Middle) {
            f.tintLeft = f.tintRight = BorderTint::Transparent;
            f.radiusTopLeft = f.radiusTopRight = f.radiusBottomRight = f.radiusBottomLeft = 0;
        }
        if (*note == KeyPosition::Single)
            f.radiusBottomLeft = f.radiusBottomRight = 13;
    }
    return f;
}

// A selected cell that starts a mark and has no note gives "char-cell selected has-mark
// mark-start".
std::string cellClasses(bool selected, std::optional<KeyPosition> mark, std::optional<KeyPosition> note) {
    std::string classes = "char-cell";
    if (selected)
        classes += " selected";
    if (mark)
        classes += " has-mark";
    if (note)
        classes += " has-note";
    if (mark)
        classes += std::string(" mark-") + keyPositionName(*mark);
    if (note)
        classes += std::string(" note-") + keyPositionName(*note);
    return classes;
}

// A plain space is absent here because layoutBoard handles it in a branch of its own.
bool collapsesInCell(std::string_view ch) {
    return ch == "\t" || ch == "\r";
}

std::string chipText(std::string_view text) {
    // The blanks a one-line label collapses: space, tab, LF, CR, FF.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
    std::string out;
    out.reserve(text.size());
    bool pendingSpace = false;
    // Going byte by byte is sound for UTF-8, where the bytes of a multi-byte character are never
    // ASCII blanks.
    for (char c : text) {
        if (blank(c)) {
            // A blank is only remembered and gets written before the next visible byte. Leading
            // blanks find an empty output and trailing ones have no successor, so "  a \n b "
            // becomes "a b".
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace)
            out += ' ';
        pendingSpace = false;
        out += c;
    }
    return out;
}

BoardLayout layoutBoard(std::string_view lyrics, const AnnotationIndex& index, const BoardMeasure& measure) {
    using namespace board;
    BoardLayout layout;
    const auto lines = lyricsLines(lyrics);
    const std::vector<LineFlags> flags = lineFlags(index, lines.size());

    // Most songs have no readings: then no line needs its characters looked up twice.
    const bool anyReadings =
        std::find(index.isReading.begin(), index.isReading.end(), true) != index.isReading.end();
    const double left = kBorder + kPadX;
    double y = kBorder + kPadY;
    double widest = 0;
    layout.rows.reserve(lines.size());
    // The byte count is an upper bound for the cells, as a UTF-8 character takes at least one
    // byte.
    layout.cells.reserve(lyrics.size());
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const auto chars = lineChars(lines[li]);
        // A copy, because the shared flags lack the reading rows, and these must be known before
        // rowMetrics sizes the row.
        LineFlags rowFlags = flags[li];
        if (anyReadings)
            rowFlags.readingRows = readingRowsOf(index, li, chars);
        const RowMetrics metrics = rowMetrics(rowFlags);
        BoardRow row;
        row.top = y;
        row.height = metrics.minHeight;
        row.flags = rowFlags;
        row.firstCell = layout.cells.size();
        double x = left;
        for (std::size_t ci = 0; ci < chars.size(); ++ci) {
            BoardCell cell;
            cell.line = li;
            cell.y = y + metrics.cellMarginTop;
            // A space is drawn as a comma and gets no key, so it cannot be selected or annotated.
            // At the default comma width it is 12 + 16 = 28 wide and advances x by 38 with its
            // margins.
            if (chars[ci] == " ") {
                cell.isSpace = true;
                cell.text = "，";
                x += kSpaceMarginX;
                cell.x = x;
                cell.width = measure.commaWidth + 2 * kSpacePadX;
                x += cell.width + kSpaceMarginX;
            } else {
                cell.key = makeCharKey(li, ci);
                cell.text = chars[ci];
                x += kCellMarginX;
                cell.x = x;
                const double content = collapsesInCell(cell.text) ? 0 : measure.charWidth(cell.text);
                // A 20 wide glyph gives 20 + 18 = 38, just the minimum; a 24 wide one gives 42,
                // and a tab falls back to 38.
                cell.width = std::max(kCellMinWidth, content + 2 * kCellPadX);
                x += cell.width + kCellMarginX;
                if (const auto it = index.byKey.find(cell.key); it != index.byKey.end()) {
                    const KeyEntry& entry = it->second;
                    // When several marks cover the cell, the first stored one decides the bracket;
                    // the others still show through their chips.
                    if (!entry.marks.empty())
                        cell.markPosition =
                            keyPositionInSorted(cell.key, index.sortedKeys[entry.marks.front()]);
                    if (!entry.notes.empty())
                        cell.notePosition =
                            keyPositionInSorted(cell.key, index.sortedKeys[entry.notes.front()]);
                    // A chip goes only to the cell at its annotation's median key, so a mark over
                    // four cells shows its text once, over the second.
                    for (std::size_t a : entry.marks)
                        if (index.medians[a] == cell.key)
                            cell.topChips.push_back(a);
                    for (std::size_t a : entry.notes)
                        if (index.medians[a] == cell.key)
                            cell.bottomChips.push_back(a);
                    cell.readings = entry.readings;
                }
                cell.frame = cellFrame(cell.markPosition, cell.notePosition);
                // Must come before the push below: the current size is the position this cell is
                // about to take, and the push moves the key away.
                layout.cellByKey.emplace(cell.key, layout.cells.size());
            }
            layout.cells.push_back(std::move(cell));
        }
        row.cellCount = layout.cells.size() - row.firstCell;
        row.contentRight = x;
        widest = std::max(widest, x);
        layout.rows.push_back(row);
        // The gap goes between rows, not after the last one. Empty lyrics still make one row, so
        // the board is then 39 + 64 + 38 + 1 = 142 high.
        y += metrics.minHeight + (li + 1 < lines.size() ? kRowGap : 0);
    }
    layout.contentWidth = widest + kPadX + kBorder;
    layout.height = y + kPadY + kBorder;
    return layout;
}

// Keys without a cell are dropped and repeated ones collapse in the set. The returned indices
// ascend, and applying the same selection again returns none.
std::vector<std::size_t> applySelection(BoardLayout& layout, const std::vector<CharKey>& selectedKeys) {
    std::unordered_set<std::size_t> wanted;
    for (const auto& key : selectedKeys)
        if (const auto it = layout.cellByKey.find(key); it != layout.cellByKey.end())
            wanted.insert(it->second);
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < layout.cells.size(); ++i) {
        const bool selected = wanted.count(i) != 0;
        if (layout.cells[i].selected != selected) {
            layout.cells[i].selected = selected;
            changed.push_back(i);
        }
    }
    return changed;
}

} // namespace cantiva
