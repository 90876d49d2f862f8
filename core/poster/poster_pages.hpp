// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The poster cut into pages for paper and PDF: each page shows a run of the poster's rows at the
// printable width. Pages break only between line blocks (never through a line with its labels);
// the heading, name, legend and rule stay on the first page and the footer on the last.
#pragma once

#include <vector>

#include "core/poster/poster_geometry.hpp"

namespace cantiva::poster {

struct PageRows {
    double top = 0, bottom = 0; // poster pixels, [top, bottom)
    bool operator==(const PageRows&) const = default;
};

// `pageHeight`: how many poster pixels one page holds. A block taller than a page is cut where the
// page ends (nothing else can hold it).
std::vector<PageRows> paginatePoster(const PosterLayout& layout, double pageHeight);

} // namespace cantiva::poster
