// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Unicode encodings a lyrics file can be told from its bytes alone: a byte order mark, strict
// UTF-8 (also when its last character is cut short), and UTF-16 without a mark (told by the zero
// bytes of its ASCII characters).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cantiva::import {

enum class UnicodeForm { Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

struct ByteOrderMark {
    UnicodeForm form;
    std::size_t length;
};

// The mark at the start of `bytes`, if any (UTF-32 LE is told from UTF-16 LE by its two zeros).
std::optional<ByteOrderMark> byteOrderMark(std::string_view bytes);

// Well-formed UTF-8 only: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isStrictUtf8(std::string_view bytes);

// Strict UTF-8 but for its last character, cut short by the end of the bytes (a file cut at a
// size or not copied to its end): how many bytes before it are well-formed. nullopt for any other
// bytes, whole UTF-8 included.
std::optional<std::size_t> utf8CutShortAt(std::string_view bytes);

// UTF-16 without a mark: the zero bytes fall mostly on one side of the code units, and the units
// pair up as UTF-16 must, with no U+0000 among them. The side with the zeros is the low byte of
// ASCII characters, so zeros on the odd side mean little-endian.
std::optional<UnicodeForm> unmarkedUtf16(std::string_view bytes);

// Decodes UTF-16 or UTF-32 (without the mark) into UTF-8; malformed units become U+FFFD.
std::string decodeWide(std::string_view bytes, UnicodeForm form);

} // namespace cantiva::import
