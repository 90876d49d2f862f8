// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/import/unicode_bytes.hpp"

#include "core/text/utf8.hpp"

namespace cantiva::import {

namespace {

// Goes through unsigned char because plain char may be signed: 0xE4 would otherwise widen to
// 0xFFFFFFE4.
unsigned byteAt(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

// Builds the unit from its most significant byte down, so little-endian reads the bytes backwards:
// 41 00 gives 0x0041. The caller must make sure that i + width does not pass the end.
std::uint32_t unitAt(std::string_view s, std::size_t i, std::size_t width, bool littleEndian) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < width; ++k) {
        const std::size_t at = littleEndian ? i + width - 1 - k : i + k;
        v = (v << 8) | byteAt(s, at);
    }
    return v;
}

bool isHighSurrogate(std::uint32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(std::uint32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

constexpr char32_t kReplacement = 0xFFFD;

// How many bytes at the start are well-formed UTF-8.
std::size_t strictUtf8Length(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t n = text::validSequenceAt(s, i);
        if (n == 0)
            break;
        i += n;
    }
    return i;
}

} // namespace

std::optional<ByteOrderMark> byteOrderMark(std::string_view b) {
    // substr clips to the end of the bytes, so input shorter than a mark simply compares unequal.
    // The marks need the sv suffix: their zero bytes would end a plain C string.
    const auto starts = [b](std::string_view mark) { return b.substr(0, mark.size()) == mark; };
    using namespace std::string_view_literals;
    if (starts("\xEF\xBB\xBF"sv))
        return ByteOrderMark{UnicodeForm::Utf8, 3};
    // Must come before the UTF-16 LE test, whose mark FF FE is also the start of this one.
    if (starts("\xFF\xFE\x00\x00"sv))
        return ByteOrderMark{UnicodeForm::Utf32LE, 4};
    if (starts("\x00\x00\xFE\xFF"sv))
        return ByteOrderMark{UnicodeForm::Utf32BE, 4};
    if (starts("\xFF\xFE"sv))
        return ByteOrderMark{UnicodeForm::Utf16LE, 2};
    if (starts("\xFE\xFF"sv))
        return ByteOrderMark{UnicodeForm::Utf16BE, 2};
    return std::nullopt;
}

bool isStrictUtf8(std::string_view s) {
    return strictUtf8Length(s) == s.size();
}

std::optional<std::size_t> utf8CutShortAt(std::string_view s) {
    const std::size_t whole = strictUtf8Length(s);
    // For "ab" followed by E4 B8, two bytes of a three-byte character, whole is 2 and rest holds
    // E4 B8, so 2 is returned.
    const std::string_view rest = s.substr(whole);
    // A cut character: a lead byte and fewer continuations than it needs, malformed as one.
    if (rest.empty() || rest.size() >= text::sequenceLength(static_cast<unsigned char>(rest[0])) ||
        text::decode(rest).size() != 1)
        return std::nullopt;
    return whole;
}

std::optional<UnicodeForm> unmarkedUtf16(std::string_view s) {
    if (s.empty() || s.size() % 2 != 0)
        return std::nullopt;
    std::size_t zerosEven = 0, zerosOdd = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] == '\0')
            ++(i % 2 == 0 ? zerosEven : zerosOdd);
    // A CJK character may have a zero byte on either side (U+4E00 一), ASCII only on its own.
    const bool little = zerosOdd > zerosEven;
    // Little-endian "ab一" is 61 00 62 00 00 4E: two zeros on the odd side and one on the even,
    // which the ratio test still accepts. A tie counts as big-endian here, but that test then
    // refuses it.
    const std::size_t mine = little ? zerosOdd : zerosEven;
    const std::size_t other = little ? zerosEven : zerosOdd;
    if (mine == 0 || other * 2 > mine)
        return std::nullopt;
    for (std::size_t i = 0; i < s.size(); i += 2) {
        const std::uint32_t u = unitAt(s, i, 2, little);
        if (u == 0 || isLowSurrogate(u))
            return std::nullopt;
        if (isHighSurrogate(u)) {
            if (i + 2 >= s.size() || !isLowSurrogate(unitAt(s, i + 2, 2, little)))
                return std::nullopt;
            // Steps over the low half, which the check at the top of the loop would refuse as
            // unpaired.
            i += 2;
        }
    }
    return little ? UnicodeForm::Utf16LE : UnicodeForm::Utf16BE;
}

std::string decodeWide(std::string_view s, UnicodeForm form) {
    const bool little = form == UnicodeForm::Utf16LE || form == UnicodeForm::Utf32LE;
    const std::size_t width = form == UnicodeForm::Utf32LE || form == UnicodeForm::Utf32BE ? 4 : 2;
    std::u32string cps;
    cps.reserve(s.size() / width);
    std::size_t i = 0;
    for (; i + width <= s.size(); i += width) {
        const std::uint32_t u = unitAt(s, i, width, little);
        if (width == 4) {
            cps += u > 0x10FFFF || isHighSurrogate(u) || isLowSurrogate(u) ? kReplacement : char32_t(u);
        } else if (isHighSurrogate(u) && i + 4 <= s.size() && isLowSurrogate(unitAt(s, i + 2, 2, little))) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. A high half without a low
            // one becomes U+FFFD alone, and the next unit is read on its own.
            const std::uint32_t low = unitAt(s, i + 2, 2, little);
            cps += char32_t(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
            i += 2;
        } else {
            cps += isHighSurrogate(u) || isLowSurrogate(u) ? kReplacement : char32_t(u);
        }
    }
    // Five bytes of UTF-16 without surrogates give two characters and this one U+FFFD.
    if (i < s.size()) // a cut-off last unit
        cps += kReplacement;
    return text::encode(cps);
}

} // namespace cantiva::import
