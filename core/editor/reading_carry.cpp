// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/editor/reading_carry.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/editor/char_keys.hpp"
#include "core/editor/reading_marks.hpp"
#include "core/text/myers_matches.hpp"

namespace cantiva {

namespace {

// Past this many insertions and deletions between the common ends, the middle is taken as all
// changed: the diff's memory grows with their square.
constexpr std::size_t kMostEdits = 2000;

// The lyrics as one run of characters, a line break between lines, with where each line starts.
struct Flat {
    std::vector<std::string> chars;
    std::vector<std::size_t> lineStarts;
    std::vector<std::size_t> lineOf, columnOf;

    explicit Flat(std::string_view lyrics) {
        const auto lines = lyricsLines(lyrics);
        for (std::size_t l = 0; l < lines.size(); ++l) {
            if (l > 0) {
                chars.emplace_back("\n");
                lineOf.push_back(l - 1);
                columnOf.push_back(SIZE_MAX);
            }
            lineStarts.push_back(chars.size());
            auto line = lineChars(lines[l]);
            for (std::size_t c = 0; c < line.size(); ++c) {
                chars.push_back(std::move(line[c]));
                lineOf.push_back(l);
                columnOf.push_back(c);
            }
        }
    }
};

using Chars = std::vector<std::string>;

// For each character of a[fromA, toA) its match in b[fromB, toB), by Myers' diff; false, with
// nothing matched, past kMostEdits.
bool diffRange(const Chars& a, const Chars& b, std::size_t fromA, std::size_t toA, std::size_t fromB,
               std::size_t toB, std::vector<std::size_t>& match) {
    const auto n = std::int64_t(toA - fromA), m = std::int64_t(toB - fromB);
    if (n == 0 || m == 0)
        return true;
    const auto same = [&](std::size_t x, std::size_t y) { return a[fromA + x] == b[fromB + y]; };
    const auto matches = text::myersMatches(std::size_t(n), std::size_t(m), same, kMostEdits);
    if (!matches)
        return false;
    for (const auto& [x, y] : *matches)
        match[fromA + x] = fromB + y;
    return true;
}

// The lines of chars[from, to): where each begins, and the end.
std::vector<std::size_t> lineBounds(const Chars& chars, std::size_t from, std::size_t to) {
    std::vector<std::size_t> out{from};
    for (std::size_t i = from; i < to; ++i)
        if (chars[i] == "\n")
            out.push_back(i + 1);
    out.push_back(to + 1);
    return out;
}

// Too many edits for one diff (every line touched): the lines are paired in order and each pair
// diffed alone, so what stayed in a line keeps its reading.
void matchMiddle(const Chars& a, const Chars& b, std::size_t from, std::size_t toA, std::size_t toB,
                 std::vector<std::size_t>& match) {
    if (diffRange(a, b, from, toA, from, toB, match))
        return;
    const auto linesA = lineBounds(a, from, toA), linesB = lineBounds(b, from, toB);
    const std::size_t pairs = std::min(linesA.size(), linesB.size()) - 1;
    for (std::size_t l = 0; l < pairs; ++l) {
        const std::size_t endA = linesA[l + 1] - 1, endB = linesB[l + 1] - 1;
        diffRange(a, b, linesA[l], endA, linesB[l], endB, match);
        if (l + 1 < pairs)
            match[endA] = endB; // the line break after them
    }
}

} // namespace

std::vector<Annotation> carryReadings(std::string_view oldLyrics, std::string_view newLyrics,
                                      const std::vector<Annotation>& annotations) {
    std::vector<Annotation> out;
    std::vector<const Annotation*> readings;
    for (const auto& a : annotations)
        if (readingKindOf(a))
            readings.push_back(&a);
    if (readings.empty())
        return out;

    const Flat before(oldLyrics), after(newLyrics);
    const auto& a = before.chars;
    const auto& b = after.chars;
    std::vector<std::size_t> match(a.size(), SIZE_MAX);
    std::size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) {
        match[prefix] = prefix;
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
           a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) {
        match[a.size() - 1 - suffix] = b.size() - 1 - suffix;
        ++suffix;
    }
    matchMiddle(a, b, prefix, a.size() - suffix, b.size() - suffix, match);

    for (const Annotation* r : readings) {
        const auto& key = r->keys.front();
        const auto parsed = parseCharKey(key);
        if (!(parsed.line >= 0 && parsed.line < double(before.lineStarts.size()) && parsed.ch >= 0 &&
              parsed.ch < double(a.size())))
            continue;
        const auto line = std::size_t(parsed.line), ch = std::size_t(parsed.ch);
        if (key != makeCharKey(line, ch))
            continue;
        const std::size_t end =
            line + 1 < before.lineStarts.size() ? before.lineStarts[line + 1] - 1 : a.size();
        const std::size_t at = before.lineStarts[line] + ch;
        if (at >= end || match[at] == SIZE_MAX)
            continue;
        Annotation moved = *r;
        moved.keys = {makeCharKey(after.lineOf[match[at]], after.columnOf[match[at]])};
        out.push_back(std::move(moved));
    }
    return out;
}

} // namespace cantiva
