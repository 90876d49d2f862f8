// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/import/lrc_lyrics.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/text/trim.hpp"

namespace cantiva::import {

namespace {

// Compares the range directly because bytes of UTF-8 characters can be negative chars, for which
// std::isdigit is undefined.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// `length` counts the bytes of the whole tag, both brackets included, so a caller can skip exactly
// that many.
struct TimeTag {
    std::int64_t ms = 0;
    std::size_t length = 0;
};

// [m:ss], [mm:ss.xx], [mm:ss.xxx], [mm:ss:xx] (or the same between < >) at `at`.
std::optional<TimeTag> timeTagAt(std::string_view s, std::size_t at, char open, char close) {
    std::size_t i = at;
    if (i >= s.size() || s[i] != open)
        return std::nullopt;
    ++i;
    // Reads digits from `i` on and leaves `i` after them. It fails on too few digits and also when
    // another digit follows the maximum, so [1:234] is rejected rather than read as 23 seconds.
    const auto number = [&](std::size_t minDigits, std::size_t maxDigits, std::int64_t& value) {
        std::size_t n = 0;
        value = 0;
        while (i < s.size() && isDigit(s[i]) && n < maxDigits) {
            value = value * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        return n >= minDigits && !(i < s.size() && isDigit(s[i]));
    };
    std::int64_t minutes = 0, seconds = 0, fraction = 0;
    // Six digits of minutes at most keep the sum in milliseconds far inside 64 bits.
    if (!number(1, 6, minutes) || i >= s.size() || s[i] != ':')
        return std::nullopt;
    ++i;
    // Seconds are not held below 60: [0:75] gives 75000 ms.
    if (!number(1, 2, seconds))
        return std::nullopt;
    std::int64_t fractionMs = 0;
    if (i < s.size() && (s[i] == '.' || s[i] == ':')) {
        ++i;
        const std::size_t start = i;
        if (!number(1, 3, fraction))
            return std::nullopt;
        const std::size_t digits = i - start;
        // The digits are a decimal fraction, so their count sets the scale: .5 and .50 are both
        // 500 ms, .050 is 50 ms.
        fractionMs = digits == 1 ? fraction * 100 : digits == 2 ? fraction * 10 : fraction;
    }
    if (i >= s.size() || s[i] != close)
        return std::nullopt;
    // [01:02.5] at 0 gives 62500 ms and a length of 9.
    return TimeTag{(minutes * 60 + seconds) * 1000 + fractionMs, i + 1 - at};
}

// A whole line that is one ID tag: [key:value] with a key of letters only ([ti:], [offset:+20]).
std::optional<std::pair<std::string, std::string>> idTag(std::string_view line) {
    if (line.size() < 3 || line.front() != '[' || line.back() != ']')
        return std::nullopt;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 1)
        return std::nullopt;
    const std::string_view key = line.substr(1, colon - 1);
    // The 2 leaves out the colon and the closing bracket: [ti:Song] has 9 bytes and its colon at
    // 3, so 4 bytes are taken from 4.
    const std::string_view value = line.substr(colon + 1, line.size() - colon - 2);
    // A second ']' means the line holds more than one tag, so it is kept as lyrics.
    if (!std::all_of(key.begin(), key.end(), isAsciiLetter) || value.find(']') != std::string_view::npos)
        return std::nullopt;
    std::string lower(key);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return std::pair{lower, std::string(value)};
}

// The line's text with the time tags inside it (word timing, <..> or [..]) taken out.
std::string withoutInnerTimeTags(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        // Brackets that hold no valid time, such as [Chorus], are copied as ordinary text.
        const auto tag = s[i] == '<' ? timeTagAt(s, i, '<', '>') : timeTagAt(s, i, '[', ']');
        if (tag) {
            i += tag->length;
        } else {
            out += s[i];
            ++i;
        }
    }
    return out;
}

std::string_view leftTrimmedAscii(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    return s;
}

struct TimedLine {
    std::int64_t order; // the tag's time, or the time of the line before an untimed one
    std::optional<std::int64_t> ms;
    std::string text;
};

// The value of [offset:…] in ms: a sign, digits, an optional "ms", spaces anywhere between.
std::optional<std::int64_t> offsetMs(std::string_view value) {
    const std::string trimmed = text::trim(value);
    std::string_view v = trimmed;
    bool negative = false;
    if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
        negative = v.front() == '-';
        v = leftTrimmedAscii(v.substr(1));
    }
    std::int64_t ms = 0;
    std::size_t digits = 0;
    while (digits < v.size() && isDigit(v[digits]) && digits < 9)
        ms = ms * 10 + (v[digits++] - '0');
    if (digits == 0)
        return std::nullopt;
    v = leftTrimmedAscii(v.substr(digits));
    if (v.size() == 2 && (v[0] == 'm' || v[0] == 'M') && (v[1] == 's' || v[1] == 'S'))
        v.remove_prefix(2);
    if (!v.empty())
        return std::nullopt;
    return negative ? -ms : ms;
}

} // namespace

std::optional<LrcLyrics> parseLrc(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    const bool timed = std::any_of(lines.begin(), lines.end(), [](std::string_view line) {
        return timeTagAt(leftTrimmedAscii(line), 0, '[', ']').has_value();
    });
    if (!timed)
        return std::nullopt;

    LrcLyrics out;
    std::vector<TimedLine> entries;
    std::optional<std::int64_t> lastMs; // an untimed line stays after the line before it
    std::int64_t offset = 0;
    for (std::string_view raw : lines) {
        std::string_view line = leftTrimmedAscii(raw);
        std::vector<std::int64_t> times;
        while (const auto tag = timeTagAt(line, 0, '[', ']')) {
            times.push_back(tag->ms);
            line = leftTrimmedAscii(line.substr(tag->length));
        }
        if (times.empty()) {
            const std::string trimmed = text::trim(line);
            if (const auto tag = idTag(trimmed)) {
                if (tag->first == "ti")
                    out.title = text::trim(tag->second);
                else if (tag->first == "offset")
                    offset = offsetMs(tag->second).value_or(offset);
                continue;
            }
            if (trimmed.empty())
                continue; // layout between blocks; timed empty lines are the file's own gaps
            entries.push_back({lastMs.value_or(-1), std::nullopt, text::trim(withoutInnerTimeTags(line))});
            continue;
        }
        const std::string lyric = text::trim(withoutInnerTimeTags(line));
        for (std::int64_t ms : times)
            entries.push_back({ms, ms, lyric});
        lastMs = times.front();
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TimedLine& a, const TimedLine& b) { return a.order < b.order; });
    out.lineTimes.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0)
            out.lyrics += '\n';
        out.lyrics += entries[i].text;
        if (entries[i].ms)
            out.lineTimes.emplace_back(std::max<std::int64_t>(0, *entries[i].ms - offset));
        else
            out.lineTimes.emplace_back();
    }
    return out;
}

} // namespace cantiva::import
