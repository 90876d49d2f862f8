// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/readings/reading_choices.hpp"

#include <algorithm>

#include "core/readings/reading_table.hpp"
#include "core/readings/word_table_access.hpp"

namespace cantiva {

ReadingChoices readingChoices(char32_t ch, ReadingLanguage language) {
    const auto& table = readings::wordTable(language);
    ReadingChoices out;
    if (const auto entry = readings::charEntry(table, ch)) {
        for (std::size_t k = entry->begin; k < entry->end; ++k) {
            out.readings.push_back(readings::syllable(table, table.charReadings[k]));
            if (out.commonCount == k - entry->begin && out.commonCount < kCommonMost &&
                (out.commonCount == 0 || table.charShares[k] >= kCommonShare))
                ++out.commonCount;
        }
    }
    const auto unihan = language == ReadingLanguage::Mandarin ? mandarinReadings(ch) : cantoneseReadings(ch);
    for (const auto reading : unihan)
        if (std::find(out.readings.begin(), out.readings.end(), reading) == out.readings.end())
            out.readings.push_back(reading);
    if (out.commonCount == 0 && !out.readings.empty())
        out.commonCount = 1;
    return out;
}

} // namespace cantiva
