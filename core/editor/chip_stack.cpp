// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/editor/chip_stack.hpp"

#include <algorithm>
#include <unordered_map>

namespace cantiva {

std::vector<std::vector<BoardChip>> stackChips(const BoardLayout& layout,
                                               const std::vector<Annotation>& annotations,
                                               const ChipTextMeasure& measure) {
    using namespace board;
    const double maxText = kChipMaxWidth - 2 * kChipPadX - 2; // inside padding and border
    // Chip texts repeat (presets): each distinct text is measured and cut once.
    struct Fitted {
        std::string text;
        double width;
    };
    std::unordered_map<std::string, Fitted> fitted;
    const auto fit = [&](const std::string& raw) -> const Fitted& {
        auto [it, added] = fitted.try_emplace(raw);
        if (added) {
            std::string text = chipText(raw);
            const double advance = measure.width(text);
            // A cut chip keeps the full width; the ellipsis ends its text inside it.
            const bool cut = advance > maxText;
            if (cut)
                text = measure.elide(text, maxText);
            it->second = {std::move(text), cut ? kChipMaxWidth : advance + 2 * kChipPadX + 2};
        }
        return it->second;
    };

    std::vector<std::vector<BoardChip>> rows(layout.rows.size());
    for (const BoardCell& cell : layout.cells) {
        if (cell.topChips.empty() && cell.bottomChips.empty())
            continue;
        const double centre = cell.x + cell.width / 2;
        // Top chips stand on the line's readings row, when it has one.
        const double readings =
            static_cast<double>(layout.rows[cell.line].flags.readingRows) * kReadingRowHeight;
        const auto place = [&](const std::vector<std::size_t>& chips, bool top) {
            for (std::size_t k = 0; k < chips.size(); ++k) {
                const Fitted& f = fit(annotations[chips[k]].text);
                const double step = static_cast<double>(k) * (kChipHeight + kChipGap);
                const double y = top ? cell.y - readings - kStackOffset - kChipHeight - step
                                     : cell.y + cell.height + kStackOffset + step;
                rows[cell.line].push_back({centre - f.width / 2, y, f.width, kChipHeight, f.text, top});
            }
        };
        place(cell.topChips, true);
        place(cell.bottomChips, false);
    }
    return rows;
}

} // namespace cantiva
