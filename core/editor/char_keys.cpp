// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/editor/char_keys.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/text/lines.hpp"
#include "core/text/utf8.hpp"

namespace cantiva {

std::vector<std::string> lyricsLines(std::string_view lyrics) {
    const std::vector<std::string_view> views = text::splitLines(lyrics);
    return {views.begin(), views.end()};
}

std::vector<std::string> lineChars(std::string_view line) {
    return text::splitCodePoints(line);
}

// Counts code points, not bytes: the third character of the first line is "0-2" in any script.
CharKey makeCharKey(std::size_t line, std::size_t ch) {
    return std::to_string(line) + "-" + std::to_string(ch);
}

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number as a script's Number() reads one (surrounding ASCII blanks allowed, a
// fraction and an exponent allowed); anything else, the empty text included, is NaN.
double readDecimal(std::string_view piece) {
    while (!piece.empty() && isAsciiSpace(piece.front()))
        piece.remove_prefix(1);
    while (!piece.empty() && isAsciiSpace(piece.back()))
        piece.remove_suffix(1);
    std::size_t i = 0;
    // No minus sign is accepted here or in the exponent; parseCharKey cuts its pieces at dashes,
    // so none can arrive.
    if (i < piece.size() && piece[i] == '+')
        ++i;
    std::size_t intDigits = 0;
    while (i < piece.size() && isDigit(piece[i])) {
        ++i;
        ++intDigits;
    }
    std::size_t fracDigits = 0;
    if (i < piece.size() && piece[i] == '.') {
        ++i;
        while (i < piece.size() && isDigit(piece[i])) {
            ++i;
            ++fracDigits;
        }
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, a lone "." does not.
    if (intDigits + fracDigits == 0)
        return kNaN;
    if (i < piece.size() && (piece[i] == 'e' || piece[i] == 'E')) {
        ++i;
        if (i < piece.size() && piece[i] == '+')
            ++i;
        std::size_t expDigits = 0;
        while (i < piece.size() && isDigit(piece[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return kNaN;
    }
    // Leftover text spoils the whole piece, so "3x" is NaN and not 3.
    if (i != piece.size())
        return kNaN;
    // strtod needs a terminated string, which a view does not promise. The scan above has already
    // ruled out forms strtod would take by itself, such as hexadecimal or "inf".
    const std::string text(piece);
    return std::strtod(text.c_str(), nullptr);
}

// NaN orders after every number and equal to another NaN, so the order stays strict-weak.
int compareNumbers(double a, double b) {
    const bool an = std::isnan(a);
    const bool bn = std::isnan(b);
    if (an || bn)
        return an == bn ? 0 : (an ? 1 : -1);
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

ParsedCharKey parseCharKey(std::string_view key) {
    const std::size_t dash = key.find('-');
    if (dash == std::string_view::npos)
        return {readDecimal(key), kNaN};
    std::string_view rest = key.substr(dash + 1);
    const std::size_t dash2 = rest.find('-');
    if (dash2 != std::string_view::npos)
        rest = rest.substr(0, dash2);
    return {readDecimal(key.substr(0, dash)), readDecimal(rest)};
}

std::vector<CharKey> sortCharKeys(const std::vector<CharKey>& keys) {
    std::vector<std::pair<ParsedCharKey, std::size_t>> order;
    order.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        order.emplace_back(parseCharKey(keys[i]), i);
    // Compares numbers, so "0-9" comes before "0-10", which text order would reverse. Being
    // stable, it leaves keys that read alike in their given order; duplicates stay.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        const int byLine = compareNumbers(a.first.line, b.first.line);
        if (byLine != 0)
            return byLine < 0;
        return compareNumbers(a.first.ch, b.first.ch) < 0;
    });
    std::vector<CharKey> sorted;
    sorted.reserve(keys.size());
    for (const auto& entry : order)
        sorted.push_back(keys[entry.second]);
    return sorted;
}

CharKey medianOfSorted(const std::vector<CharKey>& sorted) {
    // Takes the lower middle of an even count: four keys give index 1, five give 2. The empty
    // check also keeps size() - 1 from wrapping around.
    return sorted.empty() ? CharKey{} : sorted[(sorted.size() - 1) / 2];
}

CharKey medianCharKey(const Annotation& annotation) {
    return medianOfSorted(sortCharKeys(annotation.keys));
}

namespace {

// A non-negative whole number that fits an index, or nothing.
bool asIndex(double v, std::size_t& out) {
    // The upper limit also turns away infinity, which would pass the floor test, and keeps the
    // cast within a 64-bit index.
    if (std::isnan(v) || v < 0 || v != std::floor(v) || v > 1e15)
        return false;
    out = static_cast<std::size_t>(v);
    return true;
}

} // namespace

std::string charAtKey(std::string_view key, const std::vector<std::string>& lines) {
    const ParsedCharKey parsed = parseCharKey(key);
    std::size_t line = 0;
    std::size_t ch = 0;
    // The order matters: asIndex fills line before it is compared with the size, and only then is
    // the line looked up.
    if (!asIndex(parsed.line, line) || line >= lines.size() || !asIndex(parsed.ch, ch))
        return {};
    const auto chars = lineChars(lines[line]);
    return ch < chars.size() ? chars[ch] : std::string{};
}

// Follows the order of the keys as given; a key that names no character adds nothing, so the
// result can hold fewer characters than there are keys.
std::string charsAtKeys(const std::vector<CharKey>& keys, const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& key : keys)
        out += charAtKey(key, lines);
    return out;
}

} // namespace cantiva
