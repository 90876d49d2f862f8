// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Finding songs by a part of their name or lyrics, or by the pinyin of their name (name_pinyin.hpp).
// Texts are compared folded (case, full-width forms and white space runs do not count); each song
// is folded, and its name's pinyin spelled, once when it changes, not per query, so a keystroke in
// the search field only compares.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/library/library_state.hpp"
#include "core/songs/name_pinyin.hpp"

namespace cantiva::songs {

// The text as the search compares it: full-width ASCII forms (U+FF01..FF5E) become ASCII, capital
// Latin, Greek and Cyrillic letters become small ones, and every run of white space (the
// ideographic space among it) becomes one ASCII space. Malformed bytes become U+FFFD.
std::string foldForSearch(std::string_view utf8);

// Whether the folded `text` holds the folded `query` (every text holds the empty query).
bool holdsQuery(std::string_view text, std::string_view query);

class SongSearch {
public:
    // Brings the folded copies in line with `songs`: only records that are new since the last call
    // are folded (and compared with the query); songs that only moved keep theirs.
    void setSongs(const SharedSongs& songs);
    // The field's text, as typed. A query that extends the last one only looks again at the songs
    // that held it; one that shortens it only at those that did not, unless it was asked lately
    // (typing back over what was typed), whose answer is kept while the songs stay.
    void setQuery(std::string_view query);

    // While the query is not empty the list shows only what it finds.
    bool active() const { return !query_.empty(); }
    // Indexes into the songs: every song while inactive; else those whose name holds the query,
    // then those whose name's pinyin matches it, then those whose lyrics hold it, each in library
    // order.
    std::vector<std::size_t> found() const;

private:
    struct Entry {
        std::shared_ptr<const Song> record; // held, so that a record's address is never reused
        std::string name;
        std::string lyrics;
        NamePinyin pinyin;
        bool inName = false;
        bool inLyrics = false;
        bool inPinyin = false;
    };
    enum class Recheck { All, Hits, Misses };
    // `spelled` for the pinyin: a name that a query's pinyin matches is sure to match its prefixes,
    // not every part of it.
    void compare(Entry& entry, Recheck which, Recheck spelled) const;

    std::vector<Entry> entries_;
    std::string query_;         // folded
    std::string spelling_;      // query_ without its spaces, for the pinyin
    bool spelledQuery_ = false; // whether spelling_ is one for pinyin matching
    struct Answer {
        std::string query;
        std::vector<char> hits; // per entry: 1 in the name, 2 in the lyrics, 4 by the name's pinyin
    };
    std::vector<Answer> recent_; // the last few queries' answers, oldest first
};

} // namespace cantiva::songs
