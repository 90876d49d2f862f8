// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Looking things up in a generated word table: a character's readings, the folded form of a
// character and its index among the words' characters, and where each word's data begins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/readings/reading_choices.hpp"
#include "core/readings/word_table.hpp"

namespace cantiva::readings {

const data::WordTable& wordTable(ReadingLanguage language);

std::string_view syllable(const data::WordTable& table, std::uint16_t id);

struct CharEntry {
    std::size_t begin, end; // into charReadings and charShares
};
std::optional<CharEntry> charEntry(const data::WordTable& table, char32_t ch);

// The simplified form words are stored in (the character itself when it has none).
char32_t foldedChar(const data::WordTable& table, char32_t ch);
// The index of a folded character in the alphabet, or -1 when no word holds it.
std::int32_t letterOf(const data::WordTable& table, char32_t folded);

// Where word i's tail characters and its picks begin in wordTails and wordPicks.
struct WordStarts {
    std::vector<std::uint32_t> tails, picks;
};
const WordStarts& wordStarts(ReadingLanguage language);

} // namespace cantiva::readings
