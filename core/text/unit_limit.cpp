// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/text/unit_limit.hpp"

#include <algorithm>

namespace cantiva::text {

namespace {

bool isHigh(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLow(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}
// True when position i of s falls between the two halves of a pair.
bool splitsPair(std::u16string_view s, std::size_t i) {
    return i > 0 && i < s.size() && isHigh(s[i - 1]) && isLow(s[i]);
}

} // namespace

std::optional<UnitRange> overflowOfEdit(std::u16string_view before, std::u16string_view after,
                                        std::size_t limit) {
    if (after.size() <= limit)
        return std::nullopt;
    // The inserted units: what lies between the parts the edit left alone.
    const std::size_t common = std::min(before.size(), after.size());
    std::size_t prefix = 0;
    while (prefix < common && before[prefix] == after[prefix])
        ++prefix;
    if (splitsPair(after, prefix))
        --prefix;
    std::size_t suffix = 0;
    while (suffix < common - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    if (splitsPair(after, after.size() - suffix))
        --suffix;
    const std::size_t insertedEnd = after.size() - suffix;
    const std::size_t kept = after.size() - (insertedEnd - prefix);
    const std::size_t room = limit > kept ? limit - kept : 0;
    std::size_t end = prefix;
    while (end < insertedEnd) {
        const std::size_t step = isHigh(after[end]) && end + 1 < insertedEnd && isLow(after[end + 1]) ? 2 : 1;
        if (end + step - prefix > room)
            break;
        end += step;
    }
    if (end == insertedEnd)
        return std::nullopt;
    return UnitRange{end, insertedEnd};
}

} // namespace cantiva::text
