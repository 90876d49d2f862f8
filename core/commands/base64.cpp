// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/commands/base64.hpp"

#include <algorithm>
#include <array>

namespace cantiva {

namespace {

// Converts between bytes and base64 text, refusing any text that is not in canonical form.
// Decoding checks symbols, then padding, then length, and only afterwards builds bytes, four
// symbols to three, with a shorter last group handled apart. The order of the checks decides which
// error is reported when several apply. The lookup table is derived from this alphabet at compile
// time, so both directions share one definition.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> makeTable() {
    std::array<std::int8_t, 256> t{};
    // Zero is the value of "A", so bytes outside the alphabet need a mark of their own. The loop
    // below stops at 64 and so leaves out the literal's closing NUL, which stays -1.
    for (auto& v : t)
        v = -1;
    for (int i = 0; i < 64; ++i)
        t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return t;
}
constexpr auto kTable = makeTable();

Base64Error symbolError(const char* kind, unsigned char byte, std::size_t offset) {
    return {std::string(kind) + std::to_string(byte) + ", offset " + std::to_string(offset) + "."};
}

} // namespace

std::variant<std::vector<std::uint8_t>, Base64Error> decodeBase64Strict(std::string_view s) {
    const std::size_t n = s.size();
    // Without any "=" this is n, so firstPad is always the count of symbols before the padding.
    const std::size_t firstPad = std::min(s.find('='), n);
    for (std::size_t i = 0; i < firstPad; ++i) {
        if (kTable[static_cast<unsigned char>(s[i])] < 0)
            return symbolError("Invalid symbol ", static_cast<unsigned char>(s[i]), i);
    }
    // Padding may only fill the last two places of a group and nothing may follow it; otherwise
    // the first "=" is the misplaced symbol.
    for (std::size_t i = firstPad; i < n; ++i) {
        // "TQ==" passes with padding at places 2 and 3; "T===" fails at place 1, and "TWFu====" at
        // place 4, which opens a new group.
        if (s[i] != '=' || i % 4 < 2)
            return symbolError("Invalid symbol ", '=', firstPad);
    }
    const std::size_t dataEnd = firstPad;
    // A single leftover symbol carries 6 bits, too few for a byte. Padding after it has already
    // been refused above, so this case is unpadded text such as "TWFuT".
    const std::size_t rem = dataEnd % 4;
    if (rem == 1)
        return Base64Error{"Invalid input length: " + std::to_string(n)};
    // Catches absent or incomplete padding: "TQ" and "TQ=" both end here.
    if (n % 4 != 0)
        return Base64Error{"Invalid padding"};

    std::vector<std::uint8_t> out;
    out.reserve(dataEnd / 4 * 3 + 2);
    std::size_t i = 0;
    // Each symbol adds 6 bits: "TWFu" is 19, 22, 5, 46, which makes the bytes 77, 97, 110.
    for (; i + 4 <= dataEnd; i += 4) {
        const std::uint32_t v =
            (static_cast<std::uint32_t>(kTable[static_cast<unsigned char>(s[i])]) << 18) |
            (static_cast<std::uint32_t>(kTable[static_cast<unsigned char>(s[i + 1])]) << 12) |
            (static_cast<std::uint32_t>(kTable[static_cast<unsigned char>(s[i + 2])]) << 6) |
            static_cast<std::uint32_t>(kTable[static_cast<unsigned char>(s[i + 3])]);
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
        out.push_back(static_cast<std::uint8_t>(v));
    }
    // Two symbols hold 12 bits for one byte, and the 4 spare bits must be zero, so that a byte has
    // just one spelling: "TQ==" (19, 16) gives 77, while "TR==" is refused.
    if (rem == 2) {
        const auto a = static_cast<std::uint32_t>(kTable[static_cast<unsigned char>(s[i])]);
        const auto b = static_cast<std::uint32_t>(kTable[static_cast<unsigned char>(s[i + 1])]);
        if (b & 0x0F)
            return symbolError("Invalid last symbol ", static_cast<unsigned char>(s[i + 1]), i + 1);
        out.push_back(static_cast<std::uint8_t>((a << 2) | (b >> 4)));
    } else if (rem == 3) {
        // Three symbols hold 18 bits for two bytes, leaving 2 spare bits that must be zero. "TWE="
        // (19, 22, 4) gives 77 and 97; the cast drops the high bits of b, already used in the
        // first byte.
        const auto a = static_cast<std::uint32_t>(kTable[static_cast<unsigned char>(s[i])]);
        const auto b = static_cast<std::uint32_t>(kTable[static_cast<unsigned char>(s[i + 1])]);
        const auto c = static_cast<std::uint32_t>(kTable[static_cast<unsigned char>(s[i + 2])]);
        if (c & 0x03)
            return symbolError("Invalid last symbol ", static_cast<unsigned char>(s[i + 2]), i + 2);
        out.push_back(static_cast<std::uint8_t>((a << 2) | (b >> 4)));
        out.push_back(static_cast<std::uint8_t>((b << 4) | (c >> 2)));
    }
    return out;
}

std::string encodeBase64(const std::uint8_t* data, std::size_t size) {
    std::string out;
    // Four symbols for every started group of three bytes: 4 bytes need 8. The writes through o
    // fill exactly this size; with size 0 nothing is read from data.
    out.resize((size + 2) / 3 * 4);
    char* o = out.data();
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const std::uint32_t v =
            (std::uint32_t(data[i]) << 16) | (std::uint32_t(data[i + 1]) << 8) | data[i + 2];
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = kAlphabet[(v >> 6) & 63];
        *o++ = kAlphabet[v & 63];
    }
    // Zero bits fill up the last symbol, as the decoder demands: the byte 77 becomes "TQ==".
    if (size - i == 1) {
        const std::uint32_t v = std::uint32_t(data[i]) << 16;
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = '=';
        *o++ = '=';
    } else if (size - i == 2) {
        const std::uint32_t v = (std::uint32_t(data[i]) << 16) | (std::uint32_t(data[i + 1]) << 8);
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = kAlphabet[(v >> 6) & 63];
        *o++ = '=';
    }
    return out;
}

} // namespace cantiva
