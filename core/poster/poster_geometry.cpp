// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/poster/poster_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/editor/board_model.hpp"

namespace cantiva::poster {

namespace {

using namespace metrics;

// Beyond this the extent is no longer a picture anyone can look at; it only keeps the integer
// image sizes of absurd stored keys (a character number of 1e300) finite.
constexpr double kMaxExtent = 1e8;

int wholePixels(double extent) {
    return static_cast<int>(std::ceil(std::min(extent, kMaxExtent) - 1e-6));
}

// Content narrower than 682 px is centred: 82 px wide starts at 159 + 300 = 459. Anything wider
// starts at the left content edge, so its surplus runs out to the right only.
double centredLeft(double width) {
    return width <= kContentWidth ? kContentLeft + (kContentWidth - width) / 2 : kContentLeft;
}

// Works in two passes: the items get their sizes first, at 0, 0, and are then placed row by row.
// The height goes back through the reference so that the caller can continue below the legend.
std::vector<LegendItem> layoutLegend(const TextMeasurer& m, double top, double& height) {
    std::vector<LegendItem> items;
    items.push_back({kLegendLeadIn,
                     {0, 0, m.width(styles::kLeadIn, kLegendLeadIn), m.lineHeight(styles::kLeadIn)},
                     false});
    for (const std::string& chip : legendChips()) {
        // A text 60 px wide gives 60 + 24 + 2 = 86; one of 40 px would give 66 and is raised to
        // the minimum of 78.
        const double w = std::max(kChipMinWidth, m.width(styles::kChip, chip) + 2 * 12 + 2);
        items.push_back({chip, {0, 0, w, kChipHeight}, true});
    }
    // A wrapping, centred row: 12 px between items, 10 px between rows, 4 px padding at the sides.
    constexpr double gap = 12, rowGap = 10, padding = 4;
    const double inner = kContentWidth - 2 * padding;
    double y = top;
    std::size_t i = 0;
    while (i < items.size()) {
        std::size_t j = i;
        double rowWidth = 0, rowHeight = 0;
        while (j < items.size()) {
            const double next = rowWidth + (j > i ? gap : 0) + items[j].rect.width;
            // The first item of a row is taken even when it is wider than the row. Without j > i
            // it would be refused, j would stay at i and the outer loop would never end.
            if (j > i && next > inner)
                break;
            rowWidth = next;
            rowHeight = std::max(rowHeight, items[j].rect.height);
            ++j;
        }
        double x = kContentLeft + padding + (inner - rowWidth) / 2;
        for (std::size_t k = i; k < j; ++k) {
            items[k].rect.x = x;
            items[k].rect.y = y + (rowHeight - items[k].rect.height) / 2;
            x += items[k].rect.width + gap;
        }
        // The last row adds no gap, so the returned height covers just the rows and the gaps
        // between them.
        y += rowHeight + (j < items.size() ? rowGap : 0);
        i = j;
    }
    height = y - top;
    return items;
}

// The centre counts characters from the block's left edge: a segment over characters 0 and 1 has
// centre 1, which puts the label's middle at blockX + 34. The width follows the text, so a label
// can stick out of its block.
PosterLabel makeLabel(const PosterSegment& s, double blockX, double top, const TextMeasurer& m) {
    PosterLabel label;
    label.id = s.id;
    label.type = s.type;
    label.text = collapseWhiteSpace(s.text);
    label.centre = labelCentre(s);
    label.classes = labelClasses(s);
    const double w = m.width(styles::kLabel, label.text) + 2 * kLabelPaddingX + 2;
    label.rect = {blockX + label.centre * kCharWidth - w / 2, top, w, kLabelHeight};
    return label;
}

// The readings of a line, stacked per character upwards from the cells' top (the first reading
// nearest the cell); returns how many rows they take. A reading on a character past the line's end
// or on a space is not drawn.
// Fits already made, by text: every column has the same width, and songs repeat their syllables.
using ReadingFits = std::map<std::string, ReadingFit, std::less<>>;

std::size_t layoutReadings(const PosterLine& line, double blockX, double cellsTop, const TextMeasurer& m,
                           ReadingFits& fits, std::vector<PosterReading>& out) {
    std::map<std::size_t, std::size_t> stacked; // character -> readings placed on it
    for (const PosterSegment& s : line.annotations) {
        if (!s.reading || s.start < 0 || s.start >= static_cast<double>(line.chars.size()))
            continue;
        const auto ch = static_cast<std::size_t>(s.start);
        if (line.chars[ch] == " ")
            continue;
        const std::size_t k = stacked[ch]++;
        const std::string text = chipText(s.text);
        auto found = fits.find(text);
        if (found == fits.end())
            found = fits.emplace(text, fitReading(text, kCharWidth - kReadingGap, kReadingPixelSize,
                                                  kReadingMinPixelSize,
                                                  [&](std::string_view t, int size) {
                                                      return m.width(styles::readingStyle(size, 0), t);
                                                  }))
                        .first;
        const ReadingFit& fit = found->second;
        const double left = blockX + kCharWidth * static_cast<double>(ch) + (kCharWidth - fit.width) / 2;
        out.push_back(
            {s.id,
             text,
             {left, cellsTop - static_cast<double>(k + 1) * kReadingRowHeight, fit.width, kReadingRowHeight},
             fit});
    }
    std::size_t rows = 0;
    for (const auto& [ch, count] : stacked)
        rows = std::max(rows, count);
    return rows;
}

PosterLineBlock layoutLine(const PosterLine& line, double y, const TextMeasurer& m, ReadingFits& fits) {
    PosterLineBlock block;
    if (line.line.empty()) {
        block.empty = true;
        block.rect = {kContentLeft, y, kContentWidth, kEmptyLineHeight};
        return block;
    }
    const double n = static_cast<double>(line.chars.size());
    // 20 characters take 680 px and are centred; 21 would take 714, so the block is held at 682
    // and starts at the left content edge, while its cells run on past it to the right.
    const double width = std::min(n * kCharWidth, kContentWidth);
    const double x = line.chars.size() <= 20 ? kContentLeft + (kContentWidth - width) / 2 : kContentLeft;
    // Readings are measured where the cells would stand without them, then everything from the
    // cells down moves by the rows they take.
    const double rows = static_cast<double>(layoutReadings(line, x, y + 24, m, fits, block.readings));
    const double shift = rows * kReadingRowHeight;
    for (PosterReading& r : block.readings)
        r.rect.y += shift;
    block.rect = {x, y, width, kLineHeight + shift};
    const std::vector<std::string> shown = shownChars(line.chars);
    // Both helpers return one entry per character of the line, which is what makes index i valid
    // in each.
    const std::vector<CellDecoration> decorations = cellDecorations(line);
    for (std::size_t i = 0; i < shown.size(); ++i)
        block.cells.push_back(
            {shown[i],
             {x + kCharWidth * static_cast<double>(i), y + 24 + shift, kCharWidth, kCharHeight},
             decorations[i]});
    block.markedRuns = markedRuns(decorations);
    block.notedRuns = notedRuns(decorations);
    for (const PosterSegment& s : line.annotations) {
        if (s.reading)
            continue;
        // Mark labels fill y + 3 to y + 21, above readings and cells, so they do not take the
        // shift. Note labels start 3 px below the cells, which end at y + 56 + shift, and must
        // move with them.
        if (s.type == "mark")
            block.markLabels.push_back(makeLabel(s, x, y + 3, m));
        else if (s.type == "note")
            block.noteLabels.push_back(makeLabel(s, x, y + 56 + 3 + shift, m));
    }
    return block;
}

} // namespace

int PosterLayout::exportWidth() const {
    return wholePixels(scroll.right());
}
int PosterLayout::exportHeight() const {
    return wholePixels(scroll.bottom());
}

// Goes down the poster with y as the top of the next part, so the order of the steps is the order
// on the page. Card, area and scroll come last, as their heights depend on what was placed.
PosterLayout layoutPoster(const Song& song, const TextMeasurer& m) {
    PosterLayout p;
    double y = kAreaPaddingY + kCardPaddingY;

    p.smallHeading = {kSmallHeadingText,
                      {kContentLeft, y, kContentWidth, m.lineHeight(styles::kSmallHeading)}};
    y += p.smallHeading.rect.height + 8;

    // The song name wraps within the content width; its first line is indented by the letter
    // spacing, which balances the spacing after its last character.
    const double indent = styles::kSongName.letterSpacing;
    const double nameLineHeight = m.lineHeight(styles::kSongName);
    const std::vector<std::string> nameLines =
        m.wrap(styles::kSongName, collapseWhiteSpace(song.name), kContentWidth, indent);
    for (std::size_t i = 0; i < nameLines.size(); ++i) {
        const double lead = i == 0 ? indent : 0;
        const double w = m.width(styles::kSongName, nameLines[i]);
        p.nameLines.push_back({nameLines[i], {centredLeft(w + lead) + lead, y, w, nameLineHeight}});
        y += nameLineHeight;
    }
    y += 10;

    const double heartWidth = m.width(styles::kHeart, kHeartText);
    const double rowHeight = m.lineHeight(styles::kHeart);
    const double rowWidth = 2 * kRuleWidth + 2 * 10 + heartWidth;
    const double rowLeft = centredLeft(rowWidth);
    p.decorationRow = {rowLeft, y, rowWidth, rowHeight};
    p.leftRule = {rowLeft, y + (rowHeight - 1) / 2, kRuleWidth, 1};
    p.heart = {kHeartText, {rowLeft + kRuleWidth + 10, y, heartWidth, rowHeight}};
    p.rightRule = {rowLeft + kRuleWidth + 20 + heartWidth, y + (rowHeight - 1) / 2, kRuleWidth, 1};
    y += rowHeight + 18;

    double legendHeight = 0;
    p.legend = layoutLegend(m, y, legendHeight);
    y += legendHeight + 16;

    p.divider = {kContentLeft, y, kContentWidth, 1};
    y += 1 + 22;

    y += 4;
    ReadingFits fits;
    for (const PosterLine& line : posterLines(song)) {
        p.lines.push_back(layoutLine(line, y, m, fits));
        y += p.lines.back().rect.height;
    }
    y += 20;

    p.footer = {kFooterText, {kContentLeft, y, kContentWidth, m.lineHeight(styles::kFooter)}};
    y += p.footer.rect.height;

    const double cardBottom = y + kCardPaddingY;
    // The area adds the same 48 px below the card as above it: a cardBottom of 900 gives a card
    // 852 px high and an area of 948.
    p.card = {kCardLeft, kAreaPaddingY, kCardWidth, cardBottom - kAreaPaddingY};
    p.area = {0, 0, kAreaWidth, cardBottom + kAreaPaddingY};

    double right = p.area.right(), bottom = p.area.bottom();
    const auto grow = [&](const Rect& r) {
        right = std::max(right, r.right());
        bottom = std::max(bottom, r.bottom());
    };
    for (const TextBox& t : p.nameLines)
        grow(t.rect);
    for (const PosterLineBlock& b : p.lines) {
        // Cells run left to right in one row, so the last one reaches furthest and stands for all.
        // An empty line has none, and back() on an empty vector is undefined.
        if (!b.cells.empty())
            grow(b.cells.back().rect);
        for (const PosterLabel& l : b.markLabels)
            grow(l.rect);
        for (const PosterLabel& l : b.noteLabels)
            grow(l.rect);
        for (const PosterReading& r : b.readings)
            grow(r.rect);
    }
    p.scroll = {0, 0, right, bottom};
    return p;
}

namespace {
json::Value rectJson(const Rect& r) {
    return json::Value::object().set("x", r.x).set("y", r.y).set("width", r.width).set("height", r.height);
}
// b must be the block that holds the label, since centreX turns a centre counted in characters
// from that block's edge into poster pixels.
json::Value labelJson(const PosterLabel& l, const PosterLineBlock& b) {
    json::Value label = json::Value::object();
    label.set("id", l.id)
        .set("type", l.type)
        .set("text", l.text)
        .set("centre", l.centre)
        .set("centreX", b.rect.x + l.centre * kCharWidth)
        .set("x", l.rect.x)
        .set("y", l.rect.y)
        .set("width", l.rect.width)
        .set("height", l.rect.height)
        .set("classes", l.classes);
    return label;
}
} // namespace

json::Value layoutToJson(const PosterLayout& p) {
    json::Value lines = json::Value::array();
    for (const PosterLineBlock& b : p.lines) {
        json::Value line = rectJson(b.rect);
        line.set("empty", b.empty);
        // An empty line is written with its rect and the flag alone, so a reader has to check
        // "empty" before asking for cells or labels.
        if (!b.empty) {
            line.set("charCount", b.cells.size());
            json::Value cells = json::Value::array();
            for (const PosterCell& c : b.cells) {
                json::Value cell = rectJson(c.rect);
                cell.set("text", c.shown).set("marked", c.decoration.marked).set("noted", c.decoration.noted);
                cells.push(std::move(cell));
            }
            line.set("cells", std::move(cells));
            json::Value labels = json::Value::array();
            for (const PosterLabel& l : b.markLabels)
                labels.push(labelJson(l, b));
            for (const PosterLabel& l : b.noteLabels)
                labels.push(labelJson(l, b));
            line.set("labels", std::move(labels));
            if (!b.readings.empty()) {
                json::Value readings = json::Value::array();
                for (const PosterReading& r : b.readings) {
                    json::Value reading = rectJson(r.rect);
                    reading.set("id", r.id)
                        .set("text", r.text)
                        .set("fontSize", r.fit.pixelSize)
                        .set("letterSpacing", r.fit.letterSpacing)
                        .set("scaleX", r.fit.scaleX);
                    readings.push(std::move(reading));
                }
                line.set("readings", std::move(readings));
            }
        }
        lines.push(std::move(line));
    }
    json::Value out = json::Value::object();
    out.set("area", json::Value::object().set("width", p.area.width).set("height", p.area.height))
        .set("export", json::Value::object().set("width", p.exportWidth()).set("height", p.exportHeight()))
        .set("card", rectJson(p.card))
        .set("lines", std::move(lines));
    return out;
}

} // namespace cantiva::poster
