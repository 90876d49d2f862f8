// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/songs/song_search.hpp"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "core/text/utf8.hpp"

namespace cantiva::songs {

namespace {

// Search compares bytes of folded texts: foldForSearch brings songs and query to one form, and
// holdsQuery looks for the one in the other. SongSearch keeps an entry per song with three hit
// flags; setSongs renews the entries, setQuery the flags, and found turns the flags into an
// ordered list of indexes. While a query is active the flags answer for query_, and the next query
// builds on them to skip comparisons. Remembered answers go by entry position, so they are valid
// only until the entries change.
bool isSpace(char32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

// Simple one-to-one case folding of the Latin, Greek and Cyrillic letters most texts use.
char32_t lower(char32_t cp) {
    if (cp < 0x80)
        return cp >= 'A' && cp <= 'Z' ? cp + 0x20 : cp;
    // U+00C9 becomes U+00E9. U+00D7 is the multiplication sign in the middle of the letters and
    // has no small form.
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)
        return cp + 0x20;
    if (cp >= 0x100 && cp <= 0x17F) {
        // These have no partner beside them in the block, so the pair rule below would turn them
        // into unrelated letters.
        if (cp == 0x130 || cp == 0x131 || cp == 0x138 || cp == 0x149 || cp == 0x17F)
            return cp;
        if (cp == 0x178)
            return 0xFF;
        // Pairs start on even code points, except in 0139..0148 and 0179..017E.
        const bool oddFirst = (cp >= 0x139 && cp <= 0x148) || cp >= 0x179;
        // The first of a pair is the capital. U+0100 is even where pairs start even, so it becomes
        // U+0101, which itself stays; U+0139 is odd where pairs start odd and becomes U+013A.
        return (cp % 2 == 1) == oddFirst ? cp + 1 : cp;
    }
    if (cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2)
        return cp + 0x20;
    // Capital sigma U+03A3 also folds to U+03C3, so all three forms compare equal.
    if (cp == 0x3C2) // final sigma
        return 0x3C3;
    if (cp >= 0x410 && cp <= 0x42F)
        return cp + 0x20;
    if (cp >= 0x400 && cp <= 0x40F)
        return cp + 0x50;
    return cp;
}

} // namespace

std::string foldForSearch(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    bool spaced = false;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const auto [cp, n] = b < 0x80 ? text::DecodedPoint{b, 1} : text::decodeWtf8At(utf8, i);
        // Full-width A, U+FF21, becomes U+0041 here and then U+0061 in lower().
        const char32_t wide = cp >= 0xFF01 && cp <= 0xFF5E ? cp - 0xFEE0 : cp;
        if (isSpace(wide)) {
            // A run at either end is kept as one space too, not trimmed, so a query typed with a
            // trailing space needs a space in the text.
            if (!spaced)
                out += ' ';
            spaced = true;
        } else {
            spaced = false;
            const char32_t folded = lower(wide);
            // Most characters (all of CJK) stay as they are: their bytes are copied. Malformed
            // bytes are not, they read as U+FFFD.
            if (folded == cp && cp != U'\uFFFD')
                out.append(utf8.substr(i, n));
            else
                out += text::encode(folded);
        }
        i += n;
    }
    return out;
}

bool holdsQuery(std::string_view text, std::string_view query) {
    const std::size_t m = query.size();
    if (m == 0)
        return true;
    if (m > text.size())
        return false;
    // memchr for the query's last byte (ASCII or a UTF-8 continuation byte, the rarer kinds in
    // CJK text), then a compare of the rest.
    const char last = query.back();
    // p is where the last byte of a match may stand, so p - (m - 1) never lies before the text.
    // For "cab" in "abcab" it starts at index 2, memchr finds the b at 4, and the two bytes from
    // index 2 equal "ca".
    const char* p = text.data() + m - 1;
    const char* const end = text.data() + text.size();
    while (p < end) {
        p = static_cast<const char*>(std::memchr(p, last, static_cast<std::size_t>(end - p)));
        if (!p)
            return false;
        if (std::memcmp(p - (m - 1), query.data(), m - 1) == 0)
            return true;
        ++p;
    }
    return false;
}

void SongSearch::compare(Entry& entry, Recheck which, Recheck spelled) const {
    // Hits looks again only at flags that are set, Misses only at those that are not; the other
    // flags keep their value. The caller must have stored the new query first, as the comparison
    // reads it from the members.
    if (which == Recheck::All || entry.inName == (which == Recheck::Hits))
        entry.inName = holdsQuery(entry.name, query_);
    if (which == Recheck::All || entry.inLyrics == (which == Recheck::Hits))
        entry.inLyrics = holdsQuery(entry.lyrics, query_);
    if (spelled == Recheck::All || entry.inPinyin == (spelled == Recheck::Hits))
        entry.inPinyin = spelledQuery_ && entry.pinyin.matches(spelling_);
}

void SongSearch::setSongs(const SharedSongs& songs) {
    bool same = songs.size() == entries_.size();
    for (std::size_t i = 0; same && i < songs.size(); ++i)
        same = entries_[i].record.get() == songs.identity(i);
    if (same)
        return;

    std::unordered_map<const Song*, std::size_t> before; // made only when a song is not in its place
    std::vector<Entry> next;
    next.reserve(songs.size());
    for (std::size_t i = 0; i < songs.size(); ++i) {
        const Song* record = songs.identity(i);
        Entry* kept = nullptr;
        if (i < entries_.size() && entries_[i].record.get() == record) {
            kept = &entries_[i];
        } else {
            if (before.empty())
                for (std::size_t k = 0; k < entries_.size(); ++k)
                    before.emplace(entries_[k].record.get(), k);
            const auto it = before.find(record);
            if (it != before.end() && entries_[it->second].record.get() == record)
                kept = &entries_[it->second];
        }
        if (kept) {
            next.push_back(std::move(*kept));
            continue;
        }
        std::string name = foldForSearch(record->name);
        NamePinyin pinyin(name);
        Entry entry{songs.shared(i), std::move(name), foldForSearch(record->lyrics), std::move(pinyin)};
        compare(entry, Recheck::All, Recheck::All);
        next.push_back(std::move(entry));
    }
    entries_ = std::move(next);
    recent_.clear();
}

namespace {
// Syllables typed with spaces between them ("chang jiang") spell as the letters alone.
std::string spellingOf(std::string_view folded) {
    std::string out;
    out.reserve(folded.size());
    for (const char c : folded)
        if (c != ' ')
            out += c;
    return out;
}
} // namespace

void SongSearch::setQuery(std::string_view query) {
    std::string folded = foldForSearch(query);
    // Folding turns any text of nothing but white space into exactly one space.
    if (folded == " ")
        folded.clear(); // white space alone asks for nothing
    if (folded == query_)
        return;
    const auto asked =
        std::find_if(recent_.begin(), recent_.end(), [&](const Answer& a) { return a.query == folded; });
    if (asked != recent_.end()) {
        // hits is as long as entries_, since setSongs drops the answers whenever it replaces the
        // entries.
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            entries_[i].inName = asked->hits[i] & 1;
            entries_[i].inLyrics = asked->hits[i] & 2;
            entries_[i].inPinyin = asked->hits[i] & 4;
        }
        // The query and its spelling are restored along with the flags, because the next call
        // chooses what to recheck from them.
        query_ = std::move(folded);
        spelling_ = spellingOf(query_);
        spelledQuery_ = isPinyinQuery(spelling_);
        return;
    }
    // A text that holds the longer of two queries holds the shorter one too.
    const Recheck which = query_.empty()               ? Recheck::All
                          : holdsQuery(folded, query_) ? Recheck::Hits
                          : holdsQuery(query_, folded) ? Recheck::Misses
                                                       : Recheck::All;
    // For the pinyin only a prefix: "chgl" finds 晨光里 where "hgl" does not.
    const bool spelledBefore = spelledQuery_;
    std::string spelling = spellingOf(folded);
    spelledQuery_ = isPinyinQuery(spelling);
    const Recheck spelled = !spelledBefore || !spelledQuery_  ? Recheck::All
                            : spelling.starts_with(spelling_) ? Recheck::Hits
                            : spelling_.starts_with(spelling) ? Recheck::Misses
                                                              : Recheck::All;
    // Stored only now: the choices above need the old query, and compare() below needs the new
    // one.
    query_ = std::move(folded);
    spelling_ = std::move(spelling);
    // The name and lyrics flags stay stale here; the next query finds query_ empty and rechecks
    // them all.
    if (query_.empty())
        return;
    Answer answer{query_, std::vector<char>(entries_.size())};
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        compare(entries_[i], which, spelled);
        // A song found by name and by pinyin, but not in the lyrics, gets 1 | 4 = 5.
        answer.hits[i] = static_cast<char>((entries_[i].inName ? 1 : 0) | (entries_[i].inLyrics ? 2 : 0) |
                                           (entries_[i].inPinyin ? 4 : 0));
    }
    constexpr std::size_t kKept = 16;
    // Asking a kept query again does not renew its age, so the one stored first goes first.
    if (recent_.size() == kKept)
        recent_.erase(recent_.begin());
    recent_.push_back(std::move(answer));
}

std::vector<std::size_t> SongSearch::found() const {
    std::vector<std::size_t> out;
    out.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!active() || entries_[i].inName)
            out.push_back(i);
    if (!active())
        return out;
    // Each later pass leaves out what an earlier one took, so a song that matches in several ways
    // is listed once, in its best group.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].inName && entries_[i].inPinyin)
            out.push_back(i);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].inName && !entries_[i].inPinyin && entries_[i].inLyrics)
            out.push_back(i);
    return out;
}

} // namespace cantiva::songs
