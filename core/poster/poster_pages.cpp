// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/poster/poster_pages.hpp"

#include <algorithm>

namespace cantiva::poster {

namespace {

struct Extent {
    double top, bottom;
};

// A block with everything drawn for it: its labels may stand outside its box.
Extent extentOf(const PosterLineBlock& b) {
    Extent e{b.rect.y, b.rect.bottom()};
    for (const auto* labels : {&b.markLabels, &b.noteLabels})
        for (const PosterLabel& l : *labels) {
            e.top = std::min(e.top, l.rect.y);
            e.bottom = std::max(e.bottom, l.rect.bottom());
        }
    return e;
}

// Rows where a page may end: above a block, once every block before it has ended, and below the
// rule under the legend.
std::vector<double> breakRows(const PosterLayout& layout) {
    std::vector<double> rows;
    double ended = layout.divider.bottom();
    for (const PosterLineBlock& b : layout.lines) {
        const Extent e = extentOf(b);
        if (e.top >= ended)
            rows.push_back(e.top);
        ended = std::max(ended, e.bottom);
    }
    return rows;
}

} // namespace

std::vector<PageRows> paginatePoster(const PosterLayout& layout, double pageHeight) {
    const double end = std::max(1, layout.exportHeight());
    std::vector<PageRows> pages;
    if (pageHeight <= 0)
        return {{0, end}};
    const std::vector<double> rows = breakRows(layout);
    double top = 0;
    while (end - top > pageHeight) {
        // The lowest break that still fits on this page.
        auto fits = std::upper_bound(rows.begin(), rows.end(), top + pageHeight);
        double bottom = top + pageHeight;
        if (fits != rows.begin() && *std::prev(fits) > top)
            bottom = *std::prev(fits);
        pages.push_back({top, bottom});
        top = bottom;
    }
    pages.push_back({top, end});
    return pages;
}

} // namespace cantiva::poster
