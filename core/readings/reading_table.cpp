// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/readings/reading_table.hpp"

#include <algorithm>

#include "core/readings/reading_data.hpp"

namespace cantiva {

namespace {

using namespace readings::data;

// Finds a character's index by binary search among its plane's low 16 bits, then turns that index
// into a run of syllable ids and each id into text. Mandarin and Cantonese are the two parts of
// one run, so both lookups share one path. The returned views point into the static pool and own
// nothing.
std::string_view syllable(std::uint16_t id) {
    return {kSyllablePool + kSyllableOffsets[id],
            std::size_t(kSyllableOffsets[id + 1] - kSyllableOffsets[id])};
}

std::uint32_t startOf(std::size_t i) {
    // Each wrap at or below i adds 65536: one wrap and a stored low part of 5 give 65541.
    const auto high = std::upper_bound(kStartWraps, kStartWraps + kStartWrapCount, i) - kStartWraps;
    return std::uint32_t(high) << 16 | kStartLows[i];
}

std::vector<std::string_view> readingsOf(char32_t ch, bool mandarin) {
    const std::uint32_t plane = std::uint32_t(ch) >> 16;
    // Keeps plane + 1 within the 18 entries of kPlaneStarts.
    if (plane > 16)
        return {};
    const auto* first = kCodeLows + kPlaneStarts[plane];
    const auto* last = kCodeLows + kPlaneStarts[plane + 1];
    const auto low = std::uint16_t(ch & 0xFFFF);
    const auto* it = std::lower_bound(first, last, low);
    if (it == last || *it != low)
        return {};
    // Counted from kCodeLows, not from the plane's start, because the other tables are indexed
    // across all planes.
    const auto i = std::size_t(it - kCodeLows);
    const std::uint32_t begin = startOf(i);
    const std::uint32_t split = begin + kMandarinCounts[i];
    const std::uint32_t from = mandarin ? begin : split;
    const std::uint32_t to = mandarin ? split : startOf(i + 1);
    std::vector<std::string_view> out;
    out.reserve(to - from);
    for (auto k = from; k < to; ++k)
        out.push_back(syllable(kSyllableIds[k]));
    return out;
}

} // namespace

std::vector<std::string_view> mandarinReadings(char32_t ch) {
    return readingsOf(ch, true);
}

std::vector<std::string_view> cantoneseReadings(char32_t ch) {
    return readingsOf(ch, false);
}

} // namespace cantiva
