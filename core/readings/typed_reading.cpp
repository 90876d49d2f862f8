// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/readings/typed_reading.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "core/readings/word_table.hpp"
#include "core/text/utf8.hpp"

namespace cantiva {

namespace {

using readings::data::kJyutpingSyllableCount;
using readings::data::kJyutpingSyllables;
using readings::data::kPinyinSyllableCount;
using readings::data::kPinyinSyllables;

// The vowels that carry a tone mark, and each with tones 1 to 4.
constexpr std::u32string_view kVowels = U"aeiouü";
constexpr std::array<std::u32string_view, 6> kMarked = {U"āáǎà", U"ēéěè", U"īíǐì", U"ōóǒò", U"ūúǔù", U"ǖǘǚǜ"};
// The capitals of the same, for folding.
constexpr std::array<std::u32string_view, 6> kMarkedCapitals = {U"ĀÁǍÀ", U"ĒÉĚÈ", U"ĪÍǏÌ",
                                                                U"ŌÓǑÒ", U"ŪÚǓÙ", U"ǕǗǙǛ"};
// Combining marks of tones 1 to 4, for readings typed as a letter and its mark.
constexpr std::u32string_view kCombining = U"\u0304\u0301\u030C\u0300";

bool known(std::string_view syllable, const char* const* list, std::size_t count) {
    return std::binary_search(list, list + count, syllable,
                              [](std::string_view a, std::string_view b) { return a < b; });
}

std::u32string trimmed(std::u32string_view s) {
    const auto blank = [](char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return std::u32string(s);
}

// The letters in lower case, ü for v and u:, with the tone (0 for none or neutral) taken out of a
// mark or a trailing number; nullopt for anything that is no pinyin spelling.
std::optional<std::pair<std::u32string, int>> pinyinParts(std::u32string s) {
    int tone = -1;
    if (!s.empty() && s.back() >= U'0' && s.back() <= U'5') {
        tone = int(s.back() - U'0');
        s.pop_back();
        if (tone == 5)
            tone = 0;
    }
    std::u32string letters;
    int marked = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= U'A' && c <= U'Z')
            c = c - U'A' + U'a';
        if (c == U'Ü')
            c = U'ü';
        if (c == U'v') {
            letters += U'ü';
            continue;
        }
        if (c == U':' && !letters.empty() && letters.back() == U'u') {
            letters.back() = U'ü';
            continue;
        }
        if (const auto at = kCombining.find(c); at != std::u32string_view::npos) {
            if (letters.empty() || tone >= 0 || marked++)
                return std::nullopt;
            tone = int(at) + 1;
            continue;
        }
        // The precomposed m and n of the syllables without a vowel.
        const std::pair<char32_t, std::pair<char32_t, int>> consonants[] = {
            {U'ḿ', {U'm', 2}}, {U'ń', {U'n', 2}}, {U'ň', {U'n', 3}}, {U'ǹ', {U'n', 4}}};
        bool wasMarked = false;
        for (const auto& [from, to] : consonants) {
            if (c == from) {
                if (tone >= 0 || marked++)
                    return std::nullopt;
                letters += to.first;
                tone = to.second;
                wasMarked = true;
            }
        }
        for (std::size_t v = 0; v < kMarked.size() && !wasMarked; ++v) {
            for (const auto& set : {kMarked[v], kMarkedCapitals[v]}) {
                if (const auto at = set.find(c); at != std::u32string_view::npos) {
                    if (tone >= 0 || marked++)
                        return std::nullopt;
                    tone = int(at) + 1;
                    letters += kVowels[v];
                    wasMarked = true;
                    break;
                }
            }
        }
        if (wasMarked)
            continue;
        if ((c < U'a' || c > U'z') && c != U'ü')
            return std::nullopt;
        letters += c;
    }
    if (letters.empty())
        return std::nullopt;
    // After j, q, x and y the ü is written u.
    if (letters.size() > 1 && letters[1] == U'ü' &&
        std::u32string_view(U"jqxy").find(letters[0]) != std::u32string_view::npos)
        letters[1] = U'u';
    return std::pair{letters, std::max(tone, 0)};
}

// The tone mark goes on a or e, on the o of "ou", else on the last vowel; a syllable without a
// vowel (m, n, ng, hm, hng) carries it on its m or n.
std::string marked(const std::u32string& letters, int tone) {
    if (tone == 0)
        return text::encode(letters);
    std::size_t at = std::u32string::npos;
    if (const auto a = letters.find(U'a'); a != std::u32string::npos)
        at = a;
    else if (const auto e = letters.find(U'e'); e != std::u32string::npos)
        at = e;
    else if (const auto ou = letters.find(U"ou"); ou != std::u32string::npos)
        at = ou;
    else
        at = letters.find_last_of(kVowels);
    std::u32string out = letters;
    if (at == std::u32string::npos) {
        at = letters.find_first_of(U"mn");
        out.insert(at + 1, 1, kCombining[std::size_t(tone - 1)]);
        // Those with a precomposed letter, as Unihan writes them.
        const std::pair<std::u32string_view, std::u32string_view> composed[] = {
            {U"m\u0301", U"ḿ"}, {U"n\u0301", U"ń"}, {U"n\u030C", U"ň"}, {U"n\u0300", U"ǹ"}};
        for (const auto& [from, to] : composed)
            if (const auto p = out.find(from); p != std::u32string::npos)
                out.replace(p, from.size(), to);
        return text::encode(out);
    }
    out[at] = kMarked[kVowels.find(letters[at])][std::size_t(tone - 1)];
    return text::encode(out);
}

TypedReading pinyin(const std::u32string& typed) {
    const auto parts = pinyinParts(typed);
    if (!parts || !known(text::encode(parts->first), kPinyinSyllables, kPinyinSyllableCount))
        return {{}, std::string(kNotPinyin)};
    return {marked(parts->first, parts->second), {}};
}

TypedReading jyutping(const std::u32string& typed) {
    std::string out;
    for (char32_t c : typed) {
        if (c >= U'A' && c <= U'Z')
            c = c - U'A' + U'a';
        if (c > 0x7F)
            return {{}, std::string(kNotJyutping)};
        out += char(c);
    }
    if (out.size() < 2 || out.back() < '1' || out.back() > '6' ||
        !known(std::string_view(out).substr(0, out.size() - 1), kJyutpingSyllables, kJyutpingSyllableCount))
        return {{}, std::string(kNotJyutping)};
    return {out, {}};
}

} // namespace

TypedReading normaliseTypedReading(std::string_view typed, ReadingLanguage language) {
    const auto s = trimmed(text::decode(typed));
    return language == ReadingLanguage::Mandarin ? pinyin(s) : jyutping(s);
}

} // namespace cantiva
