// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/editor/char_keys.hpp"
#include "core/poster/poster_geometry.hpp"
#include "core/poster/poster_pages.hpp"
#include "fake_measurer.hpp"

namespace cantiva::poster {
namespace {

// Splits one long poster into pages of several heights and checks where the cuts fall. longPoster
// lays out a fixed song with the fake measurer, and paginatePoster turns that layout into row
// ranges from top to bottom. The tests compare those ranges with the rectangles of the same
// layout.
const testing::FakeMeasurer kMeasurer;

// 40 lines with marks and notes on some, blank lines between verses.
PosterLayout longPoster() {
    Song s;
    s.id = "s1";
    s.name = "歌";
    for (int line = 0; line < 40; ++line)
        s.lyrics += line % 8 == 7 ? "\n" : "晨光里的小河\n";
    for (int line = 0; line < 40; line += 3)
        s.annotations.push_back(Annotation{"m" + std::to_string(line),
                                           line % 2 ? "note" : "mark",
                                           "换气",
                                           {makeCharKey(static_cast<std::size_t>(line), 1)},
                                           {}});
    return layoutPoster(s, kMeasurer);
}

TEST(PosterPages, BreaksFallBetweenBlocksAndEveryRowIsOnOnePage) {
    const PosterLayout layout = longPoster();
    for (double pageHeight : {400.0, 777.0, 1200.0, 5000.0}) {
        const std::vector<PageRows> pages = paginatePoster(layout, pageHeight);
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(pages.front().top, 0);
        EXPECT_EQ(pages.back().bottom, layout.exportHeight());
        // The heading, divider included, ends at 298.5 px, so even the 400 px page has room for
        // it.
        EXPECT_GE(pages.front().bottom, layout.divider.bottom()) << "the heading stays on the first page";
        EXPECT_LE(pages.back().top, layout.footer.rect.y) << "the footer stays on the last page";
        for (std::size_t i = 0; i < pages.size(); ++i) {
            EXPECT_LE(pages[i].bottom - pages[i].top, pageHeight) << pageHeight << " page " << i;
            if (i > 0) {
                // Pages that meet exactly neither lose a row nor print one twice.
                EXPECT_EQ(pages[i].top, pages[i - 1].bottom);
            }
        }
        // No line block, with its labels, is cut by a page's end.
        for (std::size_t i = 0; i + 1 < pages.size(); ++i) {
            const double cut = pages[i].bottom;
            for (const PosterLineBlock& b : layout.lines) {
                double top = b.rect.y, bottom = b.rect.bottom();
                for (const auto* labels : {&b.markLabels, &b.noteLabels})
                    for (const PosterLabel& l : *labels) {
                        top = std::min(top, l.rect.y);
                        bottom = std::max(bottom, l.rect.bottom());
                    }
                // Both comparisons are strict, because a cut right at the edge of a block is
                // allowed.
                EXPECT_FALSE(top < cut && cut < bottom) << pageHeight << " cut at " << cut;
            }
        }
    }
    EXPECT_EQ(paginatePoster(layout, 5000).size(), 1u);
    EXPECT_GT(paginatePoster(layout, 400).size(), paginatePoster(layout, 1200).size());
}

TEST(PosterPages, APageShorterThanABlockCutsWhereItEnds) {
    const PosterLayout layout = longPoster();
    // A line block with text is 80 px high, so a 60 px page cannot hold one. The page height then
    // wins over keeping blocks whole.
    const std::vector<PageRows> pages = paginatePoster(layout, 60);
    ASSERT_GT(pages.size(), 1u);
    for (const PageRows& page : pages)
        EXPECT_LE(page.bottom - page.top, 60);
    EXPECT_EQ(pages.back().bottom, layout.exportHeight());
}

} // namespace
} // namespace cantiva::poster
