// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/readings/word_table_access.hpp"

#include <algorithm>

namespace cantiva::readings {

namespace {

WordStarts startsOf(const data::WordTable& table) {
    WordStarts out;
    out.tails.reserve(table.wordCount + 1);
    out.picks.reserve(table.wordCount + 1);
    std::uint32_t tail = 0, pick = 0;
    for (std::size_t i = 0; i < table.wordCount; ++i) {
        out.tails.push_back(tail);
        out.picks.push_back(pick);
        tail += table.wordLengths[i] - 1u;
        pick += table.wordLengths[i];
    }
    out.tails.push_back(tail);
    out.picks.push_back(pick);
    return out;
}

} // namespace

const data::WordTable& wordTable(ReadingLanguage language) {
    return language == ReadingLanguage::Mandarin ? data::kMandarinWords : data::kCantoneseWords;
}

std::string_view syllable(const data::WordTable& table, std::uint16_t id) {
    return {table.pool + table.poolOffsets[id],
            std::size_t(table.poolOffsets[id + 1] - table.poolOffsets[id])};
}

std::optional<CharEntry> charEntry(const data::WordTable& table, char32_t ch) {
    const auto* last = table.charCodes + table.charCount;
    const auto* it = std::lower_bound(table.charCodes, last, std::uint32_t(ch));
    if (it == last || *it != std::uint32_t(ch))
        return std::nullopt;
    const auto i = std::size_t(it - table.charCodes);
    return CharEntry{table.charStarts[i], table.charStarts[i + 1]};
}

char32_t foldedChar(const data::WordTable& table, char32_t ch) {
    const auto* last = table.foldFrom + table.foldCount;
    const auto* it = std::lower_bound(table.foldFrom, last, std::uint32_t(ch));
    return it != last && *it == std::uint32_t(ch) ? char32_t(table.foldTo[it - table.foldFrom]) : ch;
}

std::int32_t letterOf(const data::WordTable& table, char32_t folded) {
    const auto* last = table.alphabet + table.alphabetCount;
    const auto* it = std::lower_bound(table.alphabet, last, std::uint32_t(folded));
    return it != last && *it == std::uint32_t(folded) ? std::int32_t(it - table.alphabet) : -1;
}

const WordStarts& wordStarts(ReadingLanguage language) {
    static const WordStarts mandarin = startsOf(data::kMandarinWords);
    static const WordStarts cantonese = startsOf(data::kCantoneseWords);
    return language == ReadingLanguage::Mandarin ? mandarin : cantonese;
}

} // namespace cantiva::readings
