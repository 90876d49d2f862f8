// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/library/json_writer.hpp"
#include "core/library/json_tree_writer.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/text/hex_digit.hpp"
#include "core/text/utf8.hpp"

namespace cantiva::json {

// Bytes that need no escape are gathered into runs and copied in one append. Quotes, backslashes
// and bytes below 0x20 end a run, as does a surrogate in its 3-byte form; other multi-byte
// characters pass through as they are.
void appendString(std::string& out, std::string_view s) {
    out.push_back('"');
    std::size_t run = 0; // start of the pending run of bytes that need no escape
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') {
            // 0xED leads the 3-byte form of every surrogate but also of ordinary characters from
            // U+D000 to U+D7FF, so the bytes after it must decide. Zero means an ordinary
            // character, which stays in the run.
            const char32_t unit = c == 0xED ? text::surrogateAt(s, i) : 0;
            if (!unit)
                continue;
            out.append(s.data() + run, i - run);
            const char32_t low = unit < 0xDC00 ? text::surrogateAt(s, i + 3) : 0;
            if (low >= 0xDC00) { // two halves side by side are one character again
                // For the halves D83D and DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                out += text::encode(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 3;
            } else { // a lone surrogate: the escape a page writes for it
                text::appendUnicodeEscape(out, unit);
            }
            // Together with the loop's own step this passes 3 bytes for a lone half, and 6 for a
            // pair after the extra 3 above.
            i += 2;
            run = i + 1;
            continue;
        }
        out.append(s.data() + run, i - run);
        run = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            text::appendUnicodeEscape(out, c);
        }
    }
    // The last run has no escape after it to flush it. For text without escapes, this one append
    // copies everything.
    out.append(s.data() + run, s.size() - run);
    out.push_back('"');
}

void appendInt(std::string& out, std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters. to_chars writes no terminator,
    // so res.ptr marks the end.
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

// Plain up to 21 integer digits and down to 1e-6, else an exponent with an explicit sign: 1e-7,
// 1e+21; -0 is 0.
void appendNumber(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null"; // what JSON.stringify writes for NaN and infinities
        return;
    }
    if (v == 0) {
        out += "0";
        return;
    }
    char buf[48];
    // Without a precision, to_chars gives the shortest digits that read back to the same double.
    // What remains is placing the point: 123.45 arrives as 1.2345e+02, which makes digits 12345, k
    // = 5 and n = 3.
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf)); // "-d.ddde+XX"
    if (text.front() == '-') {
        out.push_back('-');
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    std::string digits;
    for (const char c : text.substr(0, e))
        if (c != '.')
            digits.push_back(c);
    std::string_view expText = text.substr(e + 1);
    // from_chars accepts a minus sign but not a plus, so the plus has to go first.
    if (expText.front() == '+')
        expText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1; // the decimal point sits after n digits
    // An integer whose digits end at or before the point is filled up with zeros: 1.5e20 has
    // digits 15 and n = 21, so 19 zeros follow.
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        // The point falls inside the digits: 12345 with n = 3 gives 123.45.
        out.append(digits, 0, static_cast<std::size_t>(n));
        out.push_back('.');
        out.append(digits, static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        // 1e-6 has n = -5, so five zeros stand between the point and the 1: 0.000001.
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        // One digit stands before the point and the exponent is n - 1: digits 125 with n = 22 give
        // 1.25e+21. A single digit gets no point.
        out.push_back(digits.front());
        if (k > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        out += n - 1 < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(n - 1));
    }
}

namespace {

// Integers past 2^53 are doubles to a page: they come back with the double's digits.
constexpr std::uint64_t kExactIntegerLimit = std::uint64_t(1) << 53;

} // namespace

// Compact output, in the tree's own member order. Arrays and objects recurse once per nesting
// level, so a caller must bound the depth of the tree it passes.
void appendValue(std::string& out, const nlohmann::ordered_json& v) {
    using T = nlohmann::ordered_json::value_t;
    switch (v.type()) {
    case T::null:
        out += "null";
        break;
    case T::boolean:
        out += v.get<bool>() ? "true" : "false";
        break;
    case T::number_integer: {
        const std::int64_t i = v.get<std::int64_t>();
        // Inside these bounds a double holds each integer exactly, so the digits can be written
        // directly. 9007199254740993 lies outside and comes out as 9007199254740992.
        if (i > -static_cast<std::int64_t>(kExactIntegerLimit) &&
            i < static_cast<std::int64_t>(kExactIntegerLimit))
            appendInt(out, i);
        else
            appendNumber(out, static_cast<double>(i));
        break;
    }
    case T::number_unsigned: {
        const std::uint64_t u = v.get<std::uint64_t>();
        if (u < kExactIntegerLimit)
            out += std::to_string(u);
        else
            appendNumber(out, static_cast<double>(u));
        break;
    }
    case T::number_float:
        appendNumber(out, v.get<double>());
        break;
    case T::string:
        appendString(out, v.get_ref<const std::string&>());
        break;
    case T::array: {
        out.push_back('[');
        bool first = true;
        for (const auto& item : v) {
            if (!first)
                out.push_back(',');
            first = false;
            appendValue(out, item);
        }
        out.push_back(']');
        break;
    }
    case T::object: {
        out.push_back('{');
        bool first = true;
        for (const auto& [key, item] : v.items()) {
            if (!first)
                out.push_back(',');
            first = false;
            appendString(out, key);
            out.push_back(':');
            appendValue(out, item);
        }
        out.push_back('}');
        break;
    }
    case T::binary: { // a number's text as read, where no double holds it (see readTree)
        const auto& raw = v.get_binary();
        // Appended without quotes or escapes, so the bytes must themselves be valid JSON number
        // text.
        out.append(raw.begin(), raw.end());
        break;
    }
    default:
        out += "null";
        break; // discarded values never come from a parse
    }
}

} // namespace cantiva::json
