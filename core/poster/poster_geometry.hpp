// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where everything of the poster stands, in poster pixels of its export area (1000 px wide).
// Text is measured through TextMeasurer, which the app implements with real fonts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/library/json_value.hpp"
#include "core/library/library_state.hpp"
#include "core/poster/poster_model.hpp"
#include "core/readings/reading_fit.hpp"

namespace cantiva::poster {

enum class FontRole { Body, Lyric, Label };

struct TextStyle {
    FontRole role = FontRole::Body;
    double pixelSize = 16;
    int weight = 400;
    double letterSpacing = 0; // added after every character, the last one included
    bool capitals = false;
};

// The poster's text styles, shared by the layout and the painter.
namespace styles {
inline constexpr TextStyle kSmallHeading{FontRole::Body, 12, 400, 3.36, true};
inline constexpr TextStyle kSongName{FontRole::Lyric, 58, 800, 12.76, false};
inline constexpr TextStyle kHeart{FontRole::Body, 24, 400, 0, false};
inline constexpr TextStyle kLeadIn{FontRole::Body, 18, 800, 0, false};
inline constexpr TextStyle kChip{FontRole::Body, 17, 700, 0, false};
inline constexpr TextStyle kChar{FontRole::Lyric, 23, 700, 0, false};
inline constexpr TextStyle kLabel{FontRole::Label, 12, 700, 0, false};
// A reading: the label font at the size and spacing its fit chose.
constexpr TextStyle readingStyle(int pixelSize, double letterSpacing) {
    return {FontRole::Label, static_cast<double>(pixelSize), 700, letterSpacing, false};
}
inline constexpr TextStyle kFooter{FontRole::Body, 12, 400, 1.44, false};
} // namespace styles

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The font's normal line spacing at this style.
    virtual double lineHeight(const TextStyle& style) const = 0;
    // Advance width of one line of text, letter spacing included.
    virtual double width(const TextStyle& style, std::string_view text) const = 0;
    // Breaks text into lines of at most maxWidth (the first line firstIndent narrower), at spaces and
    // between CJK characters. A word longer than a line stays whole.
    virtual std::vector<std::string> wrap(const TextStyle& style, std::string_view text, double maxWidth,
                                          double firstIndent) const = 0;
};

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
};

struct TextBox {
    std::string text;
    Rect rect; // the line box; the text is centred in it
};

struct PosterLabel {
    std::string id;
    std::string type;
    std::string text;  // as shown: on one line
    double centre = 0; // in character widths from the block's left edge
    Rect rect;         // border box
    std::vector<std::string> classes;
};

// A reading over one character: its text box in the readings row(s) above the cells.
struct PosterReading {
    std::string id;
    std::string text; // as shown: on one line
    Rect rect;        // the text's box, centred on its character
    ReadingFit fit;
};

struct PosterCell {
    std::string shown;
    Rect rect; // 34 × 32, the lowest pixel being the bottom border
    CellDecoration decoration;
};

struct PosterLineBlock {
    bool empty = false; // an empty line: a 28 px spacer and nothing else
    Rect rect;          // the line block (80 px high, more with readings); for a spacer the spacer's box
    std::vector<PosterCell> cells;
    std::vector<PosterLabel> markLabels;
    std::vector<PosterLabel> noteLabels;
    std::vector<PosterReading> readings;
    std::vector<CellRun> markedRuns;
    std::vector<CellRun> notedRuns;
};

struct LegendItem {
    std::string text;
    Rect rect;
    bool chip = false;
};

struct PosterLayout {
    Rect area;   // 0, 0, 1000, H
    Rect card;   // 110, 48, 780, card height
    Rect scroll; // the area grown by what reaches out of it to the right and at the bottom
    TextBox smallHeading;
    std::vector<TextBox> nameLines;
    Rect decorationRow;
    Rect leftRule, rightRule;
    TextBox heart;
    std::vector<LegendItem> legend;
    Rect divider;
    std::vector<PosterLineBlock> lines;
    TextBox footer;

    // The exported image's size in poster pixels (whole pixels, overflow to the right and bottom).
    int exportWidth() const;
    int exportHeight() const;
};

namespace metrics {
inline constexpr double kAreaWidth = 1000;
inline constexpr double kAreaPaddingY = 48;
inline constexpr double kCardWidth = 780;
inline constexpr double kCardLeft = 110;
inline constexpr double kCardPaddingX = 48;
inline constexpr double kCardPaddingY = 42;
inline constexpr double kContentLeft = 159;
inline constexpr double kContentWidth = 682;
inline constexpr double kCharWidth = 34;
inline constexpr double kCharHeight = 32;
inline constexpr double kLineHeight = 80;
inline constexpr double kEmptyLineHeight = 28;
inline constexpr double kLabelHeight = 18;
inline constexpr double kLabelPaddingX = 6;
inline constexpr double kRuleWidth = 150;
inline constexpr double kChipHeight = 38;
inline constexpr double kChipMinWidth = 78;
// Readings: rows between the mark labels and the cells, only on lines that have readings.
inline constexpr double kReadingRowHeight = 16;
// The least space between the readings of neighbouring characters, so that squeezed syllables
// still read as separate words ("zeon3 ngan4 hang4", not "zeon3ngan4hang4").
inline constexpr double kReadingGap = 3;
inline constexpr int kReadingPixelSize = 12;
inline constexpr int kReadingMinPixelSize = 9;
} // namespace metrics

inline constexpr const char* kSmallHeadingText = "Lyrics Practice Notes";
inline constexpr const char* kHeartText = "\xE2\x99\xA1"; // ♡
inline constexpr const char* kLegendLeadIn = "练唱提示：";
inline const std::vector<std::string>& legendChips();
inline constexpr const char* kFooterText = "Made with Cantiva by Orrelby";

PosterLayout layoutPoster(const Song& song, const TextMeasurer& measurer);

// The geometry as JSON: area and export size, and per line its block, cells and labels.
json::Value layoutToJson(const PosterLayout& layout);

inline const std::vector<std::string>& legendChips() {
    static const std::vector<std::string> chips{"⤴:向上", "⤵:向下", "延:拖长", "轻:轻声", "弱:弱化"};
    return chips;
}

} // namespace cantiva::poster
