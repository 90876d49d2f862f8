// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the poster shows of one song: its lines, the annotation segments on each line, the
// characters the cells show, cell decorations, label classes, and the export file name and size.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/library/library_state.hpp"

namespace cantiva::poster {

// The part of one annotation that lies on one line. start/end are whole numbers; they are kept as
// doubles because stored keys may name characters far beyond any line (nothing compares them with
// the line's length).
struct PosterSegment {
    std::string id; // annotation id, "-", line index
    std::string type;
    std::string text;
    double start = 0;
    double end = 0;
    bool reading = false; // a mark that is a reading: drawn as small text, not as a label

    bool operator==(const PosterSegment&) const = default;
};

struct PosterLine {
    std::string line;
    std::vector<std::string> chars; // one code point each
    std::vector<PosterSegment> annotations;

    bool operator==(const PosterLine&) const = default;
};

std::vector<PosterLine> posterLines(const Song& song);

// Centre of a label in character widths from the line block's left edge: (start + end + 1) / 2.
double labelCentre(const PosterSegment& segment);

// The texts of the cells: interior ASCII spaces show as a fullwidth comma.
std::vector<std::string> shownChars(const std::vector<std::string>& chars);

struct CellDecoration {
    bool marked = false;
    bool noted = false;
    bool operator==(const CellDecoration&) const = default;
};
std::vector<CellDecoration> cellDecorations(const PosterLine& line);

// A run of adjacent cells sharing a decoration, first..last inclusive.
struct CellRun {
    std::size_t first = 0;
    std::size_t last = 0;
    bool operator==(const CellRun&) const = default;
};
std::vector<CellRun> markedRuns(const std::vector<CellDecoration>& cells);
std::vector<CellRun> notedRuns(const std::vector<CellDecoration>& cells);

// "poster-annotation", the row class, and an arrow class for a lone arrow.
std::vector<std::string> labelClasses(const PosterSegment& segment);

// The one-line text of a label or heading: runs of white space collapse to one space, a line break
// between two wide characters disappears, white space at the ends goes.
std::string collapseWhiteSpace(std::string_view text);

// Default export file name of a song: its name trimmed, control characters (U+0000..U+001F) and
// \ / : * ? " < > | replaced by "_", ".png" appended ("歌词海报.png" for a blank name).
std::string posterFileName(std::string_view songName);

struct ImageSize {
    long long width = 0;
    long long height = 0;
    bool operator==(const ImageSize&) const = default;
};
inline constexpr long long kMaxImageSide = 16384;
inline constexpr int kPixelRatio = 3;
// w × h bitmap shrunk so that its longer side is at most kMaxImageSide.
ImageSize capImageSize(long long w, long long h);

} // namespace cantiva::poster
