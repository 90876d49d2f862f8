// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/poster/poster_model.hpp"

#include <algorithm>
#include <cmath>

#include "core/editor/char_keys.hpp"
#include "core/editor/reading_marks.hpp"
#include "core/text/trim.hpp"
#include "core/text/utf8.hpp"

namespace cantiva::poster {

namespace {

// Turns a song into the contents of its poster, without pixel positions: lines of characters, the
// annotations that touch them, cell decorations and label texts. posterLines comes first; its
// segments carry inclusive character positions, kept as doubles and not clipped to the line, so
// code that uses them as indices has to check the line's length. cellDecorations turns segments
// into flags per character, which are then merged into runs. Whitespace collapsing, the file name
// and the image size cap are separate helpers that share no state.
bool isWhole(double v) {
    return std::isfinite(v) && std::floor(v) == v;
}

// East Asian wide and fullwidth characters: around them a line break in a label disappears.
bool isWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0x303E) ||
           (cp >= 0x3041 && cp <= 0x33FF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
           (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xA000 && cp <= 0xA4CF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6) ||
           (cp >= 0x20000 && cp <= 0x3FFFD);
}

// Other blanks, such as the fullwidth space U+3000, are not in the set and stay in the text.
bool isCollapsible(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == U'\n' || cp == U'\r' || cp == U'\f';
}

} // namespace

std::vector<PosterLine> posterLines(const Song& song) {
    std::vector<PosterLine> out;
    const std::vector<std::string> lines = lyricsLines(song.lyrics);
    out.reserve(lines.size());
    for (std::size_t l = 0; l < lines.size(); ++l) {
        PosterLine line{lines[l], lineChars(lines[l]), {}};
        for (const Annotation& a : song.annotations) {
            bool any = false;
            double lo = 0, hi = 0;
            for (const CharKey& key : a.keys) {
                const ParsedCharKey parts = parseCharKey(key);
                if (parts.line != static_cast<double>(l) || !isWhole(parts.ch))
                    continue;
                // Keys on characters 2 and 5 give a segment from 2 to 5: those between count as
                // covered even without a key of their own.
                lo = any ? std::min(lo, parts.ch) : parts.ch;
                hi = any ? std::max(hi, parts.ch) : parts.ch;
                any = true;
            }
            // An annotation with keys on two lines yields a segment on each, so the line number is
            // added to keep the ids apart, as in a1-0 and a1-1.
            if (any)
                line.annotations.push_back(
                    {a.id + "-" + std::to_string(l), a.type, a.text, lo, hi, readingKindOf(a).has_value()});
        }
        out.push_back(std::move(line));
    }
    return out;
}

// The end is inclusive, hence the + 1: characters 2 to 4 have their centre at 3.5.
double labelCentre(const PosterSegment& segment) {
    return (segment.start + segment.end + 1) / 2;
}

std::vector<std::string> shownChars(const std::vector<std::string>& chars) {
    std::vector<std::string> out = chars;
    // On a line of spaces only, first stays at the size and last at 0, so the replacing loop does
    // not run. In " a b " they become 1 and 3: the space at 2 is replaced, those at the ends stay.
    std::size_t first = chars.size(), last = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] != " ") {
            first = std::min(first, i);
            last = i;
        }
    }
    for (std::size_t i = first + 1; i < last; ++i)
        if (chars[i] == " ")
            out[i] = "\xEF\xBC\x8C"; // U+FF0C
    return out;
}

std::vector<CellDecoration> cellDecorations(const PosterLine& line) {
    std::vector<CellDecoration> cells(line.chars.size());
    for (const PosterSegment& s : line.annotations) {
        // A mark on a single character, or one that is a reading, leaves its cells unmarked; a
        // note counts from one character on.
        const bool mark = s.type == "mark" && s.end > s.start && !s.reading;
        const bool note = s.type == "note";
        if (!mark && !note)
            continue;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const double x = static_cast<double>(i);
            if (x < s.start || x > s.end)
                continue;
            (mark ? cells[i].marked : cells[i].noted) = true;
        }
    }
    return cells;
}

namespace {
// Flags on cells 1, 2 and 4 give the runs 1 to 2 and 4 to 4.
template <typename Pred> std::vector<CellRun> runs(const std::vector<CellDecoration>& cells, Pred pred) {
    std::vector<CellRun> out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!pred(cells[i]))
            continue;
        if (!out.empty() && out.back().last + 1 == i)
            out.back().last = i;
        else
            out.push_back({i, i});
    }
    return out;
}
} // namespace

std::vector<CellRun> markedRuns(const std::vector<CellDecoration>& cells) {
    return runs(cells, [](const CellDecoration& c) { return c.marked; });
}
std::vector<CellRun> notedRuns(const std::vector<CellDecoration>& cells) {
    return runs(cells, [](const CellDecoration& c) { return c.noted; });
}

std::vector<std::string> labelClasses(const PosterSegment& segment) {
    std::vector<std::string> classes{"poster-annotation"};
    if (segment.type == "mark")
        classes.emplace_back("poster-annotation-mark");
    else if (segment.type == "note")
        classes.emplace_back("poster-annotation-note");
    const std::string t = text::trim(segment.text);
    if (t == "\xE2\xA4\xB4" || t == "\xE2\x86\x97") // ⤴ ↗
        classes.emplace_back("poster-annotation-up-arrow");
    else if (t == "\xE2\xA4\xB5" || t == "\xE2\x86\x98") // ⤵ ↘
        classes.emplace_back("poster-annotation-down-arrow");
    return classes;
}

std::string collapseWhiteSpace(std::string_view input) {
    const std::u32string cps = text::decodeWtf8(input);
    std::u32string out;
    std::size_t i = 0;
    while (i < cps.size()) {
        if (!isCollapsible(cps[i])) {
            out.push_back(cps[i++]);
            continue;
        }
        bool lineBreak = false;
        std::size_t j = i;
        for (; j < cps.size() && isCollapsible(cps[j]); ++j)
            lineBreak = lineBreak || cps[j] == U'\n';
        // Leading blanks add nothing to out, so it is still empty after them and both ends come
        // out trimmed.
        const bool atEdge = out.empty() || j == cps.size();
        // A line break between 你 and 好 vanishes, while one between a and b becomes a space.
        const bool betweenWide =
            lineBreak && !out.empty() && j < cps.size() && isWide(out.back()) && isWide(cps[j]);
        if (!atEdge && !betweenWide)
            out.push_back(U' ');
        i = j;
    }
    return text::encode(out);
}

std::string posterFileName(std::string_view songName) {
    static constexpr const char* kFallback = "歌词海报";
    // Blanks at the ends go first, so a tab or line break there is dropped rather than kept as "_".
    std::string name = text::trim(songName);
    for (char& c : name) {
        // Control characters (NUL above all, which cuts a path short) are not allowed in Windows
        // file names and are trouble everywhere else. No byte of a UTF-8 sequence lies below 0x20,
        // so replacing bytes is safe. Then the characters Windows reserves.
        if (static_cast<unsigned char>(c) < 0x20) {
            c = '_';
            continue;
        }
        switch (c) {
        case '\\':
        case '/':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|':
            c = '_';
            break;
        default:
            break;
        }
    }
    // Nothing was left after trimming; without the fallback the file would be called just ".png".
    if (name.empty())
        name = kFallback;
    return name + ".png";
}

// The longer side becomes the limit and the other shrinks by the same factor, its fraction
// dropped: twice the limit by 301 becomes the limit by 150. A very thin image could come out at 0,
// so the short side is held at 1 or more.
ImageSize capImageSize(long long w, long long h) {
    if (w <= kMaxImageSide && h <= kMaxImageSide)
        return {w, h};
    const double max = static_cast<double>(kMaxImageSide);
    if (w > h) {
        const double q = max / static_cast<double>(w);
        return {kMaxImageSide, std::max(1LL, static_cast<long long>(static_cast<double>(h) * q))};
    }
    const double q = max / static_cast<double>(h);
    return {std::max(1LL, static_cast<long long>(static_cast<double>(w) * q)), kMaxImageSide};
}

} // namespace cantiva::poster
