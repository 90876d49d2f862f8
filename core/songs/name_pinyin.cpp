// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/songs/name_pinyin.hpp"

#include <algorithm>
#include <utility>

#include "core/readings/reading_table.hpp"
#include "core/text/utf8.hpp"

namespace cantiva::songs {

namespace {

// ü in a spelling: a query may type it as v or as u. Capital, so no folded query holds it.
constexpr char kUmlautU = 'V';

// The letters the table writes with a tone mark (or ü) on them, by plain letter.
constexpr std::pair<char, std::u32string_view> kMarked[] = {
    {'a', U"àáāǎ"}, {'e', U"èéēěêếề"},    {'i', U"ìíīǐ"}, {'o', U"òóōǒ"},
    {'u', U"ùúūǔ"}, {kUmlautU, U"üǖǘǚǜ"}, {'n', U"ńňǹ"},  {'m', U"ḿ"},
};

// A syllable as the table writes it in plain letters; combining tone marks are dropped.
std::string plainSpelling(std::string_view syllable) {
    std::string out;
    for (const char32_t cp : text::decode(syllable)) {
        if (cp >= 'a' && cp <= 'z') {
            out += static_cast<char>(cp);
            continue;
        }
        for (const auto& [plain, marked] : kMarked)
            if (marked.find(cp) != std::u32string_view::npos)
                out += plain;
    }
    return out;
}

bool sameLetter(char typed, char spelled) {
    return typed == spelled || (spelled == kUmlautU && (typed == 'v' || typed == 'u'));
}

// How many letters of `spelling` the query spells from position `at` on.
std::size_t common(std::string_view spelling, std::string_view query, std::size_t at) {
    const std::size_t n = std::min(spelling.size(), query.size() - at);
    std::size_t k = 0;
    while (k < n && sameLetter(query[at + k], spelling[k]))
        ++k;
    return k;
}

} // namespace

bool isPinyinQuery(std::string_view folded) {
    return !folded.empty() &&
           std::all_of(folded.begin(), folded.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

NamePinyin::NamePinyin(std::string_view foldedName) {
    std::size_t run = 0;
    const auto endRun = [&] {
        longest_ = std::max(longest_, run);
        run = 0;
        if (!slots_.empty() && slots_.back().count > 0)
            slots_.push_back({});
    };
    for (const char32_t cp : text::decode(foldedName)) {
        Slot slot{static_cast<std::uint32_t>(spellings_.size()), 0};
        std::size_t widest = 0;
        const auto add = [&](std::string_view plain) {
            for (std::uint32_t k = slot.first; k < slot.first + slot.count; ++k)
                if (std::string_view(letters_).substr(spellings_[k].offset, spellings_[k].size) == plain)
                    return;
            spellings_.push_back(
                {static_cast<std::uint32_t>(letters_.size()), static_cast<std::uint32_t>(plain.size())});
            letters_ += plain;
            ++slot.count;
            widest = std::max(widest, plain.size());
            for (const char c : plain)
                present_ |= c == kUmlautU ? (1u << ('u' - 'a')) | (1u << ('v' - 'a')) : 1u << (c - 'a');
        };
        if (cp >= 'a' && cp <= 'z') {
            add(std::string(1, static_cast<char>(cp)));
        } else {
            for (const std::string_view reading : mandarinReadings(cp))
                if (const std::string plain = plainSpelling(reading); !plain.empty())
                    add(plain);
        }
        if (slot.count == 0) {
            endRun();
            continue;
        }
        slots_.push_back(slot);
        run += widest;
    }
    endRun();
}

bool NamePinyin::matches(std::string_view query) const {
    const std::size_t m = query.size();
    if (m == 0 || m > longest_)
        return false;
    for (const char c : query)
        if (!(present_ >> (c - 'a') & 1))
            return false;

    // Before each character, the query positions reached so far: `led[j]` when the characters
    // before spelled query[0, j) in full or by leading letters.
    constexpr std::size_t kOnStack = 64; // letters; longer queries are rare
    char onStack[2 * (kOnStack + 1)];
    std::vector<char> onHeap;
    if (m > kOnStack)
        onHeap.resize(2 * (m + 1));
    char* led = m > kOnStack ? onHeap.data() : onStack;
    std::fill(led, led + m + 1, 0);
    char* nextLed = led + (m + 1);
    for (const Slot& slot : slots_) {
        std::fill(nextLed, nextLed + m + 1, 0);
        for (std::uint32_t s = slot.first; s < slot.first + slot.count; ++s) {
            const std::string_view spelling =
                std::string_view(letters_).substr(spellings_[s].offset, spellings_[s].size);
            for (std::size_t j = 0; j < m; ++j) {
                if (j != 0 && !led[j]) // j == 0: the query may start at this character
                    continue;
                const std::size_t k = common(spelling, query, j);
                if (k > 0 && j + k == m)
                    return true;
                std::fill(nextLed + j + 1, nextLed + j + k + 1, 1);
            }
        }
        std::swap(led, nextLed);
    }
    return false;
}

} // namespace cantiva::songs
