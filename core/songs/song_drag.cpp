// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/songs/song_drag.hpp"

#include <algorithm>
#include <cmath>

namespace cantiva::songs {

double edgeScrolled(const ScrollView& view, double pointerY) {
    const double up = kEdgeScrollZone - pointerY;
    const double down = pointerY - (view.height - kEdgeScrollZone);
    const double push = up > 0     ? -std::min(up, kEdgeScrollZone)
                        : down > 0 ? std::min(down, kEdgeScrollZone)
                                   : 0;
    if (push == 0)
        return view.contentY;
    const double top = view.originY - view.topMargin;
    const double bottom =
        std::max(top, top + view.contentHeight + view.topMargin + view.bottomMargin - view.height);
    return std::max(top, std::min(bottom, view.contentY + push / kEdgeScrollZone * kEdgeScrollStep));
}

int cacheBufferKeeping(int cacheBuffer, double itemY, double viewHeight) {
    // As far from the window's middle as the item is, with a window to spare.
    const double away = std::abs(itemY - viewHeight / 2) + viewHeight;
    return cacheBuffer < away ? static_cast<int>(std::ceil(away)) : cacheBuffer;
}

} // namespace cantiva::songs
