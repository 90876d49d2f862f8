// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cmath>
#include <gtest/gtest.h>

#include "core/editor/reading_marks.hpp"
#include "core/poster/poster_geometry.hpp"
#include "core/poster/poster_model.hpp"
#include "fake_measurer.hpp"

namespace cantiva::poster {
namespace {

// Checks poster layout in exact pixels: the helpers build a song, layoutPoster measures and places
// it, and the tests read back rectangles, labels and decorations. A fake measurer makes a
// character half its pixel size wide, so the expected numbers can be worked out by hand. Line
// blocks share one content column from x 159 to 841, with cells 34 px wide. Two further tests
// cover the file name and the size cap, and the last one compares a layout with readings to one
// without.
Annotation ann(std::string id, std::string type, std::string text, std::vector<CharKey> keys) {
    return Annotation{std::move(id), std::move(type), std::move(text), std::move(keys), {}};
}

Song song(std::string lyrics, std::vector<Annotation> annotations = {}, std::string name = "歌") {
    Song s;
    s.id = "s1";
    s.name = std::move(name);
    s.lyrics = std::move(lyrics);
    s.annotations = std::move(annotations);
    return s;
}

std::vector<bool> marked(const PosterLineBlock& b) {
    std::vector<bool> out;
    for (const auto& c : b.cells)
        out.push_back(c.decoration.marked);
    return out;
}
std::vector<bool> noted(const PosterLineBlock& b) {
    std::vector<bool> out;
    for (const auto& c : b.cells)
        out.push_back(c.decoration.noted);
    return out;
}

const testing::FakeMeasurer kMeasurer;

TEST(PosterLines, LinesAndSpacers) {
    struct Case {
        std::string lyrics;
        std::vector<bool> empty;
        std::vector<double> widths; // block widths (spacers 682)
        std::vector<double> heights;
    };
    // A newline at the end opens one more, empty line: "ab\n" gives a block of 2 × 34 = 68 px and
    // then a spacer 28 px high. Empty lyrics still give one spacer. Three blanks count as
    // characters, so that line is not empty and is 102 px wide.
    const std::vector<Case> cases{
        {"", {true}, {682}, {28}},
        {"ab\n", {false, true}, {68, 682}, {80, 28}},
        {"a\n\nb", {false, true, false}, {34, 682, 34}, {80, 28, 80}},
        {"   ", {false}, {102}, {80}},
    };
    for (const Case& c : cases) {
        const PosterLayout p = layoutPoster(song(c.lyrics), kMeasurer);
        ASSERT_EQ(p.lines.size(), c.empty.size()) << c.lyrics;
        for (std::size_t i = 0; i < p.lines.size(); ++i) {
            EXPECT_EQ(p.lines[i].empty, c.empty[i]) << c.lyrics << " line " << i;
            EXPECT_EQ(p.lines[i].rect.width, c.widths[i]) << c.lyrics << " line " << i;
            EXPECT_EQ(p.lines[i].rect.height, c.heights[i]) << c.lyrics << " line " << i;
        }
    }
}

// The rule looks at the whole line: a blank is shown as a full-width comma when another character
// stands somewhere before it and another somewhere after it. The number of entries stays the same,
// so the indexes in annotation keys still match.
TEST(PosterLines, CommaRuleOnlyBetweenOtherCharacters) {
    EXPECT_EQ(shownChars({" ", "a", " ", "b", " ", " ", "c", " "}),
              (std::vector<std::string>{" ", "a", "，", "b", "，", "，", "c", " "}));
    EXPECT_EQ(shownChars({" ", " ", " "}), (std::vector<std::string>{" ", " ", " "}));
    // Only U+0020 takes part: tab, no-break space and ideographic space show as themselves.
    EXPECT_EQ(shownChars({"a", "\t", "\xC2\xA0", "\xE3\x80\x80", "b"}),
              (std::vector<std::string>{"a", "\t", "\xC2\xA0", "\xE3\x80\x80", "b"}));

    const PosterLayout p = layoutPoster(song(" ab"), kMeasurer);
    const PosterLineBlock& b = p.lines.at(0);
    EXPECT_EQ(b.rect.width, 102);
    EXPECT_EQ(b.rect.x, 159 + (682 - 102) / 2);
    EXPECT_EQ(b.cells[0].shown, " ");
    EXPECT_EQ(b.cells[1].shown, "a");
    EXPECT_EQ(b.cells[1].rect.x, b.rect.x + 34);
}

// A case follows one annotation through two steps: posterLines groups its keys into one segment
// per line, and layoutPoster turns segments into flags on the cells. A key is a line index and a
// character index, both from 0.
TEST(PosterSegments, KeysToSegmentsLabelsAndDecorations) {
    struct Case {
        const char* what;
        std::string lyrics;
        Annotation a;
        std::size_t line;
        std::vector<PosterSegment> segments; // on `line`
        std::vector<bool> marked, noted;
    };
    // A segment runs from the smallest to the largest index on its line: 0-1 and 0-5 give 1 to 5,
    // and 2 to 4 are covered although no key names them. A mark needs more than one character for
    // its bar, while a note underlines even one. Keys that do not parse are dropped; with none
    // left there is no segment. An index past the end is not clamped: 40 stays in the segment but
    // decorates no cell.
    const std::vector<Case> cases{
        {"gap between keys is covered",
         "abcdefgh",
         ann("m", "mark", "⤴", {"0-1", "0-5"}),
         0,
         {{"m-0", "mark", "⤴", 1, 5}},
         {false, true, true, true, true, true, false, false},
         std::vector<bool>(8, false)},
        {"single-character mark draws no bar",
         "abcdefgh\nxy",
         ann("m", "mark", "延", {"0-7", "1-0"}),
         0,
         {{"m-0", "mark", "延", 7, 7}},
         std::vector<bool>(8, false),
         std::vector<bool>(8, false)},
        {"single-character note underlines",
         "abc",
         ann("n", "note", "轻", {"0-1"}),
         0,
         {{"n-0", "note", "轻", 1, 1}},
         {false, false, false},
         {false, true, false}},
        {"keys that are no whole numbers",
         "abc",
         ann("x", "mark", "?", {"0-x", "0-1.5", "0", "0-"}),
         0,
         {},
         {false, false, false},
         {false, false, false}},
        {"unknown type: segment, no decoration",
         "abc",
         ann("u", "other", "??", {"0-0", "0-2"}),
         0,
         {{"u-0", "other", "??", 0, 2}},
         {false, false, false},
         {false, false, false}},
        {"index past the line's end",
         "abcdefghij",
         ann("f", "note", "远", {"0-40"}),
         0,
         {{"f-0", "note", "远", 40, 40}},
         std::vector<bool>(10, false),
         std::vector<bool>(10, false)},
    };
    for (const Case& c : cases) {
        const Song s = song(c.lyrics, {c.a});
        const std::vector<PosterLine> lines = posterLines(s);
        EXPECT_EQ(lines.at(c.line).annotations, c.segments) << c.what;
        const PosterLayout p = layoutPoster(s, kMeasurer);
        EXPECT_EQ(marked(p.lines.at(c.line)), c.marked) << c.what;
        EXPECT_EQ(noted(p.lines.at(c.line)), c.noted) << c.what;
    }
}

TEST(PosterSegments, AnnotationOnTwoLinesGetsALabelOnEach) {
    const Song s = song("abcdefgh\nxy", {ann("m", "mark", "换气", {"0-7", "1-0"})});
    const PosterLayout p = layoutPoster(s, kMeasurer);
    ASSERT_EQ(p.lines[0].markLabels.size(), 1u);
    ASSERT_EQ(p.lines[1].markLabels.size(), 1u);
    EXPECT_EQ(p.lines[0].markLabels[0].text, "换气");
    EXPECT_EQ(p.lines[1].markLabels[0].id, "m-1");
    EXPECT_EQ(p.lines[1].markLabels[0].centre, 0.5);
    EXPECT_TRUE(p.lines[0].markedRuns.empty());
}

// labelCentre gives (first + last + 1) / 2 in cells, so a span of odd length has its centre on a
// half. Rounding that half would shift the label by 17 px.
TEST(PosterLabels, CentreWidthRowAndStacking) {
    // Centres keep their fraction: index 4 -> 153 px, 2..4 -> 119 px, 0..9 -> 170 px.
    EXPECT_EQ(labelCentre({"", "", "", 4, 4}) * 34, 153);
    EXPECT_EQ(labelCentre({"", "", "", 2, 4}) * 34, 119);
    EXPECT_EQ(labelCentre({"", "", "", 0, 9}) * 34, 170);

    const Song s =
        song("abcdefghij", {ann("a", "mark", "延长", {"0-1", "0-5"}), ann("b", "mark", "轻", {"0-1", "0-5"}),
                            ann("c", "note", "气息", {"0-0"}), ann("far", "note", "远", {"0-40"})});
    const PosterLayout p = layoutPoster(s, kMeasurer);
    const PosterLineBlock& b = p.lines[0];
    ASSERT_EQ(b.markLabels.size(), 2u);
    ASSERT_EQ(b.noteLabels.size(), 2u);
    // Two marks on the same characters share the centre; the later one is painted last.
    EXPECT_EQ(b.markLabels[0].centre, 3.5);
    EXPECT_EQ(b.markLabels[1].id, "b-0");
    EXPECT_EQ(b.markLabels[0].rect.x + b.markLabels[0].rect.width / 2, b.rect.x + 119);
    EXPECT_EQ(b.markLabels[1].rect.x + b.markLabels[1].rect.width / 2, b.rect.x + 119);
    // Width: text (2 × 6 px with the fake) + 2 × 6 padding + 2 × 1 border; 18 px high.
    EXPECT_EQ(b.markLabels[0].rect.width, 12 + 12 + 2);
    // Mark labels sit above the characters and note labels below, at fixed offsets in the 80 px
    // block; the lower row starts at 59 and ends at 77.
    EXPECT_EQ(b.markLabels[0].rect.y, b.rect.y + 3);
    EXPECT_EQ(b.noteLabels[0].rect.y, b.rect.y + 59);
    EXPECT_EQ(b.noteLabels[0].rect.height, 18);
    // The ten cells take 340 px, so the block starts at 330. Index 40 has its centre at 40.5 × 34
    // = 1377 px from there, and the label is not pulled back to the line. Being 20 px wide, it
    // ends at 1717.
    EXPECT_EQ(b.noteLabels[1].rect.x + b.noteLabels[1].rect.width / 2, b.rect.x + 1377);
    // A label far to the right widens the export to where it ends.
    EXPECT_EQ(p.exportWidth(), static_cast<int>(std::ceil(b.noteLabels[1].rect.right())));
}

TEST(PosterLabels, ClassesAndOneLineText) {
    struct Case {
        std::string type, text;
        std::vector<std::string> classes;
    };
    // The arrow class depends on the trimmed text alone, which has to be exactly one arrow: two
    // arrows, or an arrow with a word, get none. An unknown type loses the type class but can
    // still get the arrow class. The order of the classes is compared too.
    const std::vector<Case> cases{
        {"mark", "⤴", {"poster-annotation", "poster-annotation-mark", "poster-annotation-up-arrow"}},
        {"mark", " ↗ ", {"poster-annotation", "poster-annotation-mark", "poster-annotation-up-arrow"}},
        {"note", "⤴", {"poster-annotation", "poster-annotation-note", "poster-annotation-up-arrow"}},
        {"note", "↘", {"poster-annotation", "poster-annotation-note", "poster-annotation-down-arrow"}},
        {"mark", "⤵", {"poster-annotation", "poster-annotation-mark", "poster-annotation-down-arrow"}},
        {"mark", "⤴⤴", {"poster-annotation", "poster-annotation-mark"}},
        {"mark", "⤴ 上", {"poster-annotation", "poster-annotation-mark"}},
        {"other", "⤴", {"poster-annotation", "poster-annotation-up-arrow"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(labelClasses({"", c.type, c.text, 0, 0}), c.classes) << c.text;

    EXPECT_EQ(collapseWhiteSpace("气息\n不断"), "气息不断");
    EXPECT_EQ(collapseWhiteSpace("气息 \n 不断"), "气息不断");
    // Between Latin letters a line break has to leave one space, or the words would run together;
    // between Chinese characters it vanishes with the blanks around it.
    EXPECT_EQ(collapseWhiteSpace("ab\ncd"), "ab cd");
    EXPECT_EQ(collapseWhiteSpace("  a \t\t b  "), "a b");
    EXPECT_EQ(collapseWhiteSpace("中 文"), "中 文");
    EXPECT_EQ(collapseWhiteSpace("a\xE3\x80\x80"
                                 "b"),
              "a\xE3\x80\x80"
              "b"); // U+3000 is no collapsible space
}

TEST(PosterBlocks, WidthsOffsetsAndOverflow) {
    struct Case {
        std::size_t n;
        double x, width, lastCellRight;
        int exportWidth;
    };
    // A block grows by 34 px per character up to the 682 px column. 20 characters take 680 and
    // start at 160; 21 need 714, so the block stays at 682 and its cells run out to the right from
    // x 159. The export keeps its 1000 px until a cell passes them: 25 characters end at 159 + 850
    // = 1009.
    const std::vector<Case> cases{
        {1, 159 + 324, 34, 159 + 324 + 34, 1000},
        {20, 160, 680, 840, 1000},
        {21, 159, 682, 159 + 714, 1000}, // 32 px past the content's right edge
        {25, 159, 682, 1009, 1009},
        {30, 159, 682, 1179, 1179},
    };
    for (const Case& c : cases) {
        const PosterLayout p = layoutPoster(song(std::string(c.n, 'x')), kMeasurer);
        const PosterLineBlock& b = p.lines.at(0);
        EXPECT_EQ(b.rect.x, c.x) << c.n;
        EXPECT_EQ(b.rect.width, c.width) << c.n;
        EXPECT_EQ(b.cells.back().rect.right(), c.lastCellRight) << c.n;
        EXPECT_EQ(b.cells.back().rect.height, 32) << c.n;
        EXPECT_EQ(p.exportWidth(), c.exportWidth) << c.n;
        EXPECT_EQ(p.exportHeight(), static_cast<int>(std::ceil(p.area.height))) << c.n;
    }
}

TEST(PosterStack, VerticalStackAndFrame) {
    // Fake line heights: 12 px text 15, 58 px text 72.5, 24 px text 30, 18 px text 22.5.
    const PosterLayout p = layoutPoster(song("ab\n\ncd", {}, "晨光"), kMeasurer);
    EXPECT_EQ(p.card.x, 110);
    EXPECT_EQ(p.card.width, 780);
    EXPECT_EQ(p.card.y, 48);
    EXPECT_EQ(p.smallHeading.rect.y, 90);
    ASSERT_EQ(p.nameLines.size(), 1u);
    EXPECT_EQ(p.nameLines[0].rect.y, 90 + 15 + 8);
    EXPECT_EQ(p.decorationRow.y, 113 + 72.5 + 10);
    EXPECT_EQ(p.leftRule.y, p.decorationRow.y + 14.5);
    EXPECT_EQ(p.leftRule.width, 150);
    // 195.5 + 30 + 18 = 243.5. The chips set the height of the legend row, and the lead-in text,
    // entry 0, is centred against them.
    const double legendTop = p.decorationRow.y + 30 + 18;
    EXPECT_EQ(p.legend.at(1).rect.y, legendTop);
    EXPECT_EQ(p.legend.at(1).rect.height, 38);
    EXPECT_EQ(p.legend.at(0).rect.y + p.legend.at(0).rect.height / 2, legendTop + 19); // centred in the row
    EXPECT_EQ(p.legend.at(1).rect.width, 78);                                          // minimum chip width
    EXPECT_EQ(p.divider.y, legendTop + 38 + 16);
    EXPECT_EQ(p.lines.at(0).rect.y, p.divider.y + 1 + 22 + 4);
    EXPECT_EQ(p.lines.at(2).rect.y, p.lines[0].rect.y + 80 + 28);
    EXPECT_EQ(p.footer.rect.y, p.lines[2].rect.y + 80 + 20);
    EXPECT_EQ(p.card.bottom(), p.footer.rect.bottom() + 42);
    EXPECT_EQ(p.area.height, p.card.bottom() + 48);
    EXPECT_EQ(p.area.width, 1000);

    // Legend row centred: lead-in + five chips + 12 px gaps.
    const double rowWidth = p.legend.back().rect.right() - p.legend.front().rect.x;
    // The row has 674 px from x 163 and needs 45 + 390 + 60 = 495, which leaves 89.5 on each side.
    EXPECT_DOUBLE_EQ(p.legend.front().rect.x - 163, 163 + 674 - p.legend.back().rect.right());
    EXPECT_EQ(rowWidth, 5 * 9 + 5 * 78 + 5 * 12);

    // An empty name leaves the heading empty and takes no height.
    const PosterLayout unnamed = layoutPoster(song("ab", {}, ""), kMeasurer);
    EXPECT_TRUE(unnamed.nameLines.empty());
    // The 8 px gap under the small heading still counts; just the 72.5 px of the name line go
    // away.
    EXPECT_EQ(unnamed.decorationRow.y, 113 + 10);
}

TEST(PosterStack, LongNameWrapsWithFirstLineIndent) {
    // 58 / 2 + 12.76 = 41.76 px per character: 16 characters fit the 682 px minus the indent.
    const PosterLayout p = layoutPoster(song("a", {}, std::string(20, 'N')), kMeasurer);
    // 16 characters take 668.16 px of the 669.24 beside the indent; the other four go to the
    // second line.
    ASSERT_EQ(p.nameLines.size(), 2u);
    EXPECT_EQ(p.nameLines[0].text.size(), 16u);
    EXPECT_EQ(p.nameLines[1].rect.y, p.nameLines[0].rect.y + 72.5);
    // The indented first line is centred together with its indent.
    EXPECT_NEAR(p.nameLines[0].rect.x - 12.76 - 159, 841 - p.nameLines[0].rect.right(), 1e-9);
}

TEST(PosterFile, FileName) {
    // Trimming comes before replacing, or the tab and line end around the last name would turn
    // into underscores. One replaced character gives one underscore, with no merging. A name that
    // is blank after trimming gets the fixed default, but one made of replaced characters does
    // not. The explicit string lengths keep the NUL in the input.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"a/b:c", "a_b_c.png"},
        {"?", "_.png"},
        {"", "歌词海报.png"},
        {"   ", "歌词海报.png"},
        {"\\/:*?\"<>|", "_________.png"},
        {" 晨光 ", "晨光.png"},
        {"a.b", "a.b.png"},
        // A NUL would cut the path short and name another file; control characters are no
        // file-name characters either. Blanks at the ends are trimmed, not replaced.
        {std::string("victim.txt\0tail", 15), "victim.txt_tail.png"},
        {std::string("\0", 1), "_.png"},
        {"a\x01"
         "b\x1f",
         "a_b_.png"},
        {"\t第一\n第二\r\n", "第一_第二.png"},
    };
    for (const auto& [name, file] : cases)
        EXPECT_EQ(posterFileName(name), file) << name;
}

TEST(PosterFile, SizeCapShrinksTheLongerSide) {
    struct Case {
        long long w, h;
        ImageSize out;
    };
    // The longer side comes down to 16384 and the other follows in proportion, rounded down: 3000
    // × 16384 / 18000 = 2730.67 gives 2730. The result is held at 1 or more, since 3000000 × 3
    // would otherwise end at 0. A side of exactly 16384 is left alone.
    const std::vector<Case> cases{
        {3000, 4500, {3000, 4500}},     {3000, 18000, {2730, 16384}},   {18000, 21000, {14043, 16384}},
        {21000, 18000, {16384, 14043}}, {20000, 20000, {16384, 16384}}, {16384, 16384, {16384, 16384}},
        {3000000, 3, {16384, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(capImageSize(c.w, c.h), c.out) << c.w << "x" << c.h;
}

} // namespace
} // namespace cantiva::poster

namespace cantiva::poster {

TEST(PosterReadings, ReadingsTakeARowBetweenTheMarkLabelsAndTheCells) {
    const std::vector<Annotation> plain{ann("m", "mark", "⤴", {"1-0", "1-1"}),
                                        ann("n", "note", "轻", {"1-1"})};
    std::vector<Annotation> withReadings = plain;
    withReadings.push_back(makeReadingMark("r", "1-1", "xiǎohé", ReadingKind::Pinyin));
    withReadings.push_back(makeReadingMark("j", "1-0", "dik1", ReadingKind::Jyutping));
    const PosterLayout before = layoutPoster(song("晨光\n的小河\n水", plain), kMeasurer);
    const PosterLayout after = layoutPoster(song("晨光\n的小河\n水", withReadings), kMeasurer);
    const double row = metrics::kReadingRowHeight;

    // The first line does not move; the second grows by one row; the third moves down by it.
    EXPECT_EQ(after.lines[0].rect.y, before.lines[0].rect.y);
    EXPECT_EQ(after.lines[0].rect.height, before.lines[0].rect.height);
    EXPECT_TRUE(after.lines[0].readings.empty());
    const PosterLineBlock &b = before.lines[1], &a = after.lines[1];
    EXPECT_EQ(a.rect.height, b.rect.height + row);
    EXPECT_EQ(a.cells[1].rect.y, b.cells[1].rect.y + row);
    EXPECT_EQ(a.markLabels[0].rect.y, b.markLabels[0].rect.y);
    EXPECT_EQ(a.noteLabels[0].rect.y, b.noteLabels[0].rect.y + row);
    EXPECT_EQ(a.markLabels.size(), 1u); // readings are no labels and no marked run
    EXPECT_EQ(a.markedRuns, b.markedRuns);
    EXPECT_EQ(after.lines[2].rect.y, before.lines[2].rect.y + row);
    EXPECT_EQ(after.area.height, before.area.height + row);

    ASSERT_EQ(a.readings.size(), 2u);
    const PosterReading& xiaohe = a.readings[0];
    EXPECT_EQ(xiaohe.rect.y, a.cells[1].rect.y - row);
    EXPECT_EQ(xiaohe.rect.height, row);
    // Six letters of 6 px are wider than the 34 px cell less the gap kept between neighbouring
    // readings: the letters come a pixel closer, and the reading keeps clear of its neighbours'.
    EXPECT_EQ(xiaohe.fit.pixelSize, 12);
    EXPECT_EQ(xiaohe.fit.letterSpacing, -1);
    EXPECT_LE(xiaohe.rect.width, metrics::kCharWidth - metrics::kReadingGap);
    EXPECT_DOUBLE_EQ(xiaohe.rect.x + xiaohe.rect.width / 2, a.cells[1].rect.x + metrics::kCharWidth / 2);
    EXPECT_EQ(a.readings[1].text, "dik1");
    EXPECT_EQ(a.readings[1].fit.pixelSize, 12);

    // --layout lists the readings on their line only; a poster without readings is listed as before.
    const std::string listed = layoutToJson(after).dump();
    EXPECT_EQ(listed.find("\"readings\""), listed.rfind("\"readings\""));
    EXPECT_NE(listed.find("\"readings\":[{"), std::string::npos);
    EXPECT_NE(listed.find("\"text\":\"xiǎohé\""), std::string::npos);
    EXPECT_EQ(layoutToJson(before).dump().find("readings"), std::string::npos);
}

} // namespace cantiva::poster
