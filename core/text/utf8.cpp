// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/text/utf8.hpp"

#include <algorithm>

namespace cantiva::text {

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

unsigned char byteAt(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

// How many bytes at s[i] follow a well-formed sequence, and how long that sequence is. When the
// two differ, the matched bytes (or the one byte, where it cannot lead) are a maximal invalid
// subpart. With surrogates set, a lone surrogate's 3-byte form counts as well-formed.
struct Match {
    std::size_t matched;
    std::size_t length;
};

Match matchAt(std::string_view s, std::size_t i, bool surrogates) {
    const unsigned char lead = byteAt(s, i);
    const std::size_t n = sequenceLength(lead);
    // An ASCII byte matches itself (1 of 1), while a byte that cannot lead gives 0 of 1, so the
    // two counts differ and callers see it as malformed.
    if (n == 1)
        return {lead < 0x80 ? 1u : 0u, 1};
    // Only the second byte's range depends on the lead: it is what rules out overlong forms,
    // surrogates and values past U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead == 0xE0)
        lo = 0xA0;
    else if (lead == 0xED && !surrogates)
        hi = 0x9F;
    else if (lead == 0xF0)
        lo = 0x90;
    else if (lead == 0xF4)
        hi = 0x8F;
    std::size_t k = 1;
    // The lead is already counted in k. The loop also stops at the end of the text, so a cut-off
    // E2 82 yields 2 of 3.
    for (; k < n && i + k < s.size(); ++k) {
        const unsigned char b = byteAt(s, i + k);
        if (b < lo || b > hi)
            break;
        // The narrowed range applies to the second byte alone; later ones may be anything from 80
        // to BF.
        lo = 0x80;
        hi = 0xBF;
    }
    return {k, n};
}

DecodedPoint pointAt(std::string_view s, std::size_t i, bool surrogates) {
    const unsigned char lead = byteAt(s, i);
    if (lead < 0x80)
        return {lead, 1};
    const Match m = matchAt(s, i, surrogates);
    // At least one byte is consumed even when nothing matched, or the loops over the text would
    // never advance. F0 9F 98 followed by "a" gives one U+FFFD of length 3, and "a" is read next.
    if (m.matched < m.length)
        return {kReplacement, std::max<std::size_t>(m.matched, 1)};
    // Keeps the lead's payload bits: five, four or three for lengths 2, 3 and 4. Each further byte
    // adds six: E2 82 AC goes 0x2, 0x82, 0x20AC.
    char32_t cp = m.length == 2 ? (lead & 0x1F) : m.length == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (std::size_t k = 1; k < m.length; ++k)
        cp = (cp << 6) | (byteAt(s, i + k) & 0x3F);
    return {cp, m.length};
}

std::u32string decodeAll(std::string_view s, bool surrogates) {
    std::u32string out;
    // Enough for any input, since each code point takes at least one byte.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const DecodedPoint p = pointAt(s, i, surrogates);
        out.push_back(p.cp);
        i += p.length;
    }
    return out;
}

} // namespace

std::size_t sequenceLength(unsigned char b) {
    // C0 and C1 could only start overlong forms, and F5 and above would pass U+10FFFF, so they
    // fall through to 1 along with ASCII and continuation bytes.
    if (b >= 0xC2 && b <= 0xDF)
        return 2;
    if (b >= 0xE0 && b <= 0xEF)
        return 3;
    if (b >= 0xF0 && b <= 0xF4)
        return 4;
    return 1;
}

std::size_t validSequenceAt(std::string_view s, std::size_t i) {
    const Match m = matchAt(s, i, false);
    return m.matched == m.length ? m.length : 0;
}

char32_t surrogateAt(std::string_view s, std::size_t i) {
    // All three bytes must lie inside the text before they are read. Zero can mean "none" because
    // a surrogate is never zero.
    if (i + 2 >= s.size() || byteAt(s, i) != 0xED)
        return 0;
    const auto b1 = byteAt(s, i + 1);
    const auto b2 = byteAt(s, i + 2);
    if (b1 < 0xA0 || b1 > 0xBF || (b2 & 0xC0) != 0x80)
        return 0;
    // ED A0 BD gives 0xD000 | 0x800 | 0x3D, which is U+D83D.
    return 0xD000 | (char32_t(b1 & 0x3F) << 6) | (b2 & 0x3F);
}

std::string displayText(std::string_view utf8) {
    std::string out;
    std::size_t run = 0;
    // ED is never a continuation byte, so a hit cannot lie inside another well-formed character.
    // Here run marks the start of the text not yet copied.
    for (std::size_t i = utf8.find('\xED'); i != std::string_view::npos; i = utf8.find('\xED', i + 1)) {
        if (!surrogateAt(utf8, i))
            continue;
        out.append(utf8.substr(run, i - run));
        out += "\xEF\xBF\xBD";
        // Moves to the last byte of the form, so the search and the next run both start just after
        // it. For "a", ED A0 80, "b", i goes from 1 to 3 and run becomes 4.
        i += 2;
        run = i + 1;
    }
    // Any replacement leaves run at 3 or more, so zero means none was made and the text is
    // returned unchanged, other malformed bytes included.
    if (run == 0)
        return std::string(utf8);
    out.append(utf8.substr(run));
    return out;
}

DecodedPoint decodeWtf8At(std::string_view utf8, std::size_t i) {
    return pointAt(utf8, i, true);
}

std::vector<std::string> splitCodePoints(std::string_view utf8) {
    std::vector<std::string> out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        // Only the length is used: the original bytes are sliced out, so a malformed part is kept
        // as it was and not turned into U+FFFD.
        const std::size_t n = pointAt(utf8, i, true).length;
        out.emplace_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

std::u32string decode(std::string_view utf8) {
    return decodeAll(utf8, false);
}

std::u32string decodeWtf8(std::string_view utf8) {
    return decodeAll(utf8, true);
}

std::string encode(char32_t cp) {
    // Only values past the range are replaced; surrogates pass on to the three-byte branch below.
    if (cp > 0x10FFFF)
        cp = kReplacement;
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string encode(std::u32string_view cps) {
    std::string out;
    // A lower bound only: characters outside ASCII take two to four bytes and may make the string
    // grow.
    out.reserve(cps.size());
    for (char32_t cp : cps)
        out += encode(cp);
    return out;
}

} // namespace cantiva::text
