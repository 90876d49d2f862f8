// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Character keys: how lyrics are cut into lines and code-point characters, and how a key
// ("<line>-<char>") names one of them, orders against others and is looked up.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/library/library_state.hpp"

namespace cantiva {

// The lyrics split at every LF, empty pieces kept (the empty text is one empty line).
std::vector<std::string> lyricsLines(std::string_view lyrics);

// One element per Unicode code point of the line (a CR or an emoji is one element).
std::vector<std::string> lineChars(std::string_view line);

CharKey makeCharKey(std::size_t line, std::size_t ch);

struct ParsedCharKey {
    double line;
    double ch;
};

// The first two pieces of the key split at "-", each read as a decimal number ("1.5" reads
// 1.5); a piece that is missing or is no decimal number reads as NaN.
ParsedCharKey parseCharKey(std::string_view key);

// A new list in key order: numerically by line, then by character; stable. Keys with a piece
// that is not a number sort after all numbered ones at that level.
std::vector<CharKey> sortCharKeys(const std::vector<CharKey>& keys);

// The key at index floor((n - 1) / 2) of the sorted keys; the empty text for no keys.
CharKey medianCharKey(const Annotation& annotation);
CharKey medianOfSorted(const std::vector<CharKey>& sortedKeys);

// The code point a key names in the lines, or the empty text when there is none.
std::string charAtKey(std::string_view key, const std::vector<std::string>& lines);

// The characters of the keys, concatenated in the given order.
std::string charsAtKeys(const std::vector<CharKey>& keys, const std::vector<std::string>& lines);

} // namespace cantiva
