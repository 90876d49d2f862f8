// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A field's length limit counted in UTF-16 code units, as a page counts it (a character outside
// the BMP takes two). An edit that would pass the limit keeps only the whole characters of what it
// inserted that still fit: a typed character that does not fit is refused, a paste is cut short,
// and a surrogate pair is never split.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace cantiva::text {

// The units [begin, end) of the edited text to drop.
struct UnitRange {
    std::size_t begin = 0, end = 0;
    bool operator==(const UnitRange&) const = default;
};

// What to drop from `after` (the text `before` with one edit applied) to keep it within `limit`;
// nullopt when it fits.
std::optional<UnitRange> overflowOfEdit(std::u16string_view before, std::u16string_view after,
                                        std::size_t limit);

} // namespace cantiva::text
