// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word reading tables generated at build time (scripts/make-word-reading-table.py), one per
// language: each character's readings ordered by how common they are, and the words of two or more
// characters with the reading of each character and a weight.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cantiva::readings::data {

struct WordTable {
    const char* pool;                 // the syllables, back to back
    const std::uint16_t* poolOffsets; // syllable i is [poolOffsets[i], poolOffsets[i + 1])
    // Characters by code point; character i's readings, most common first, are the syllable ids
    // [charStarts[i], charStarts[i + 1]) of charReadings, with the share (percent) of each.
    std::size_t charCount;
    const std::uint32_t* charCodes;
    const std::uint16_t* charStarts;
    const std::uint16_t* charReadings;
    const std::uint8_t* charShares;
    // Traditional characters (by code point) and the simplified form words are stored in.
    std::size_t foldCount;
    const std::uint32_t* foldFrom;
    const std::uint32_t* foldTo;
    // The characters of the words, by code point; words name them by index.
    std::size_t alphabetCount;
    const std::uint32_t* alphabet;
    // The words beginning with alphabet[i] are [groupStarts[i], groupStarts[i + 1]), longest first.
    const std::uint32_t* groupStarts;
    std::size_t wordCount;
    const std::uint8_t* wordLengths;
    const std::uint8_t* wordWeights; // 8 log2(weight + 1)
    // Each word's characters after its first (alphabet indexes), words back to back.
    const std::uint16_t* wordTails;
    // Each word's reading of each character, as an index into that (folded) character's readings;
    // 0 for a character without readings of its own in the table (its usual one).
    const std::uint8_t* wordPicks;
};

extern const WordTable kMandarinWords;
extern const WordTable kCantoneseWords;

// Every syllable without its tone, sorted: pinyin (with ü) of the mainland's dictionaries, and
// jyutping of Rime's Cantonese characters.
extern const std::size_t kPinyinSyllableCount;
extern const char* const kPinyinSyllables[];
extern const std::size_t kJyutpingSyllableCount;
extern const char* const kJyutpingSyllables[];

} // namespace cantiva::readings::data
