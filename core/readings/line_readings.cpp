// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/readings/line_readings.hpp"

#include <algorithm>
#include <cstdint>

#include "core/readings/word_table_access.hpp"

namespace cantiva {

namespace {

using readings::data::WordTable;

struct Cut {
    std::uint32_t pieces = 0;
    std::uint32_t weight = 0;
    std::uint32_t word = 0; // the word that starts here, when length > 1
    std::uint32_t length = 1;
};

// Fewer pieces win; then a longer piece here (the first words of a line are read as written);
// then the heavier words.
bool better(const Cut& a, const Cut& b) {
    if (a.pieces != b.pieces)
        return a.pieces < b.pieces;
    if (a.length != b.length)
        return a.length > b.length;
    return a.weight > b.weight;
}

// Puts the word's reading first and counts it as common.
void putFirst(ReadingChoices& choices, std::string_view reading) {
    auto& r = choices.readings;
    const auto at = std::find(r.begin(), r.end(), reading);
    const auto index = std::size_t(at - r.begin());
    if (at != r.end())
        r.erase(at);
    r.insert(r.begin(), reading);
    if (index >= choices.commonCount)
        ++choices.commonCount;
}

} // namespace

std::vector<CharReadings> lineReadings(std::u32string_view line, ReadingLanguage language) {
    const WordTable& table = readings::wordTable(language);
    const auto& starts = readings::wordStarts(language);
    const std::size_t n = line.size();
    std::vector<std::int32_t> letters(n);
    for (std::size_t i = 0; i < n; ++i)
        letters[i] = readings::letterOf(table, readings::foldedChar(table, line[i]));

    std::vector<Cut> cuts(n + 1);
    for (std::size_t i = n; i-- > 0;) {
        Cut best{cuts[i + 1].pieces + 1, cuts[i + 1].weight, 0, 1};
        if (letters[i] >= 0) {
            const auto first = table.groupStarts[letters[i]], last = table.groupStarts[letters[i] + 1];
            for (auto w = first; w < last; ++w) {
                const std::size_t length = table.wordLengths[w];
                if (length > n - i)
                    continue;
                const auto* tail = table.wordTails + starts.tails[w];
                bool match = true;
                for (std::size_t k = 1; k < length && match; ++k)
                    match = letters[i + k] == tail[k - 1];
                if (!match)
                    continue;
                const Cut candidate{cuts[i + length].pieces + 1,
                                    cuts[i + length].weight + table.wordWeights[w], w, std::uint32_t(length)};
                if (better(candidate, best))
                    best = candidate;
            }
        }
        cuts[i] = best;
    }

    std::vector<CharReadings> out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i].choices = readingChoices(line[i], language);
    for (std::size_t i = 0; i < n;) {
        const Cut& cut = cuts[i];
        if (cut.length > 1) {
            const auto* picks = table.wordPicks + starts.picks[cut.word];
            for (std::size_t k = 0; k < cut.length; ++k) {
                out[i + k].wordLength = cut.length;
                const char32_t folded = readings::foldedChar(table, line[i + k]);
                const auto entry = readings::charEntry(table, folded);
                if (!entry || entry->begin + picks[k] >= entry->end)
                    continue;
                const auto reading = readings::syllable(table, table.charReadings[entry->begin + picks[k]]);
                auto& choices = out[i + k].choices;
                // A traditional character takes only a reading of its own (髮 and 發 are both 发).
                if (folded == line[i + k] || std::find(choices.readings.begin(), choices.readings.end(),
                                                       reading) != choices.readings.end())
                    putFirst(choices, reading);
            }
        }
        i += cut.length;
    }
    return out;
}

} // namespace cantiva
