// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Finding a song by the pinyin of its name, typed without tones: "chenguang", "cgl", "chenguangli"
// and "guangli" all find 晨光里的小河. The query is small ASCII letters only (the search folds it
// first); anything else is compared as text and never as pinyin. It matches when, in one run of
// the name's characters, it starts at a character and spells each character from there by its
// syllable in full or by its leading letters, the last one cut short anywhere: "cgl", "chgl",
// "chenguangl", "cgli". A query never starts inside a syllable ("enguang" finds nothing): one
// letter would otherwise find nearly every name.
// A character with several readings (行: xing, hang, heng) may be spelled by any of them; tone
// marks do not count, and ü is typed as v or u. Latin letters in the name are one-letter syllables
// of their own (K歌之王: "kgzw"); any other character (digits, spaces, punctuation) ends a run.
// Every prefix of a matching query matches too, which the search relies on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cantiva::songs {

// Whether the folded query is one for pinyin matching: small ASCII letters only.
bool isPinyinQuery(std::string_view folded);

class NamePinyin {
public:
    NamePinyin() = default;
    // From the name as the search folds it (small letters, so capitals do not count).
    explicit NamePinyin(std::string_view foldedName);

    // Whether the pinyin query (see isPinyinQuery) finds the name.
    bool matches(std::string_view query) const;

private:
    struct Slot { // one character: its spellings [first, first + count); none where a run ends
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    struct Spelling {
        std::uint32_t offset = 0; // into letters_
        std::uint32_t size = 0;
    };
    std::vector<Slot> slots_;
    std::vector<Spelling> spellings_;
    std::string letters_;
    std::uint32_t present_ = 0; // bit c - 'a' for each letter a query may use here
    std::size_t longest_ = 0;   // the most letters a run spells
};

} // namespace cantiva::songs
