// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/library/json_tree_reader.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/text/hex_digit.hpp"
#include "core/text/utf8.hpp"

namespace cantiva::json {

namespace {

using ojson = nlohmann::ordered_json;

// Gathers each container's members until it closes, then builds it in one go.
class TreeBuilder {
public:
    void value(ojson&& v) { add(std::move(v)); }

    // Only opens a frame; nothing reaches the parent until endObject, so the parser must pair each
    // start with its own end.
    void startObject() { open_.push_back(Open{true, {}, {}, {}}); }
    // Holds the name for the next add, which moves it out; so a key must be given before each
    // value of an object.
    void key(std::string&& k) { open_.back().key = std::move(k); }
    void endObject() {
        // The frame is moved out and popped first, so that add below sees the parent as the
        // innermost container.
        Open o = std::move(open_.back());
        open_.pop_back();
        ojson object = ojson::object();
        auto& map = object.get_ref<ojson::object_t&>();
        map.reserve(o.members.size());
        for (auto& [k, v] : o.members) {
            const auto it = map.find(k);
            // A repeated key keeps its first place and takes the last value, as in JSON.parse:
            // {"a":1,"b":2,"a":3} gives a 3, then b 2.
            if (it != map.end())
                it->second = std::move(v);
            else
                map.emplace_back(std::move(k), std::move(v));
        }
        add(std::move(object));
    }
    void startArray() { open_.push_back(Open{false, {}, {}, {}}); }
    void endArray() {
        Open o = std::move(open_.back());
        open_.pop_back();
        // Parentheses matter: with braces, nlohmann's initializer list constructor could wrap the
        // array in another array.
        add(ojson(std::move(o.items)));
    }

    // Needs an open container, since back() on an empty vector is undefined; parse tests closed()
    // before it asks.
    bool inObject() const { return open_.back().object; }
    bool closed() const { return open_.empty(); }
    ojson take() { return std::move(root_); }

private:
    struct Open {
        bool object;
        std::string key;
        std::vector<std::pair<std::string, ojson>> members;
        ojson::array_t items;
    };

    void add(ojson&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
        } else if (Open& o = open_.back(); o.object) {
            o.members.emplace_back(std::move(o.key), std::move(value));
        } else {
            o.items.push_back(std::move(value));
        }
    }

    std::vector<Open> open_;
    ojson root_;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// JSON text as a page's JSON.parse reads it, where that is more than nlohmann's parser accepts.
class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    bool parse(TreeBuilder& out) {
        if (s_.starts_with("\xEF\xBB\xBF"))
            i_ = 3;
        // Each turn reads one value. For {"a":[1]} the first opens the object and reads its key,
        // the second opens the array, the third reads 1; the inner loop then closes both and
        // returns at the end of the text.
        for (;;) {
            const Step step = value(out);
            if (step == Step::Failed)
                return false;
            if (step == Step::Opened)
                continue; // its first member or item comes next
            // After a value: close containers, or go on to the next member or item.
            for (;;) {
                space();
                // Nothing open means the root is complete; only white space may follow it, and
                // space() has already passed that.
                if (out.closed())
                    return i_ == s_.size();
                const char c = next();
                if (c == ',') {
                    // After a comma an object needs another key, so a trailing comma fails here;
                    // in an array it fails in value, where ']' starts no value.
                    if (out.inObject() && !key(out))
                        return false;
                    break;
                }
                if (c == (out.inObject() ? '}' : ']'))
                    close(out);
                else
                    return false;
            }
        }
    }

private:
    // Done means a value is complete and a comma or closing bracket is due; Opened means a value
    // is due, an object's key having been read.
    enum class Step { Failed, Done, Opened };

    std::string_view s_;
    std::size_t i_ = 0;

    // The NUL given at the end of the text matches nothing the callers look for, so running out
    // reads as a syntax error.
    char next() { return i_ < s_.size() ? s_[i_++] : '\0'; }
    bool at(char c) const { return i_ < s_.size() && s_[i_] == c; }

    void space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r'))
            ++i_;
    }

    static void close(TreeBuilder& out) {
        if (out.inObject())
            out.endObject();
        else
            out.endArray();
    }

    bool key(TreeBuilder& out) {
        space();
        std::string k;
        if (!at('"') || !string(k))
            return false;
        space();
        if (next() != ':')
            return false;
        out.key(std::move(k));
        return true;
    }

    // One scalar or empty container whole, or the opening of a container (an object's with its
    // first key): containers nest without the parser recursing.
    Step value(TreeBuilder& out) {
        space();
        if (i_ >= s_.size())
            return Step::Failed;
        bool ok = false;
        switch (s_[i_]) {
        case '{':
            ++i_;
            out.startObject();
            space();
            if (!at('}'))
                return key(out) ? Step::Opened : Step::Failed;
            ++i_;
            out.endObject();
            return Step::Done;
        case '[':
            ++i_;
            out.startArray();
            space();
            // An empty array is closed at once, because the next call of value would refuse ']'.
            if (!at(']'))
                return Step::Opened;
            ++i_;
            out.endArray();
            return Step::Done;
        case '"': {
            std::string text;
            ok = string(text);
            if (ok)
                out.value(ojson(std::move(text)));
            break;
        }
        case 't':
            ok = word("true", true, out);
            break;
        case 'f':
            ok = word("false", false, out);
            break;
        case 'n':
            ok = word("null", nullptr, out);
            break;
        default:
            ok = number(out);
        }
        return ok ? Step::Done : Step::Failed;
    }

    template <typename T> bool word(std::string_view w, T v, TreeBuilder& out) {
        // substr stops at the end of the text, so a word cut short compares unequal. Letters after
        // a whole word, as in "truex", are refused by parse.
        if (s_.substr(i_, w.size()) != w)
            return false;
        i_ += w.size();
        out.value(ojson(v));
        return true;
    }

    bool hex4(std::size_t at, char32_t& unit) const {
        if (at + 4 > s_.size())
            return false;
        unit = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const int h = text::hexDigitValue(s_[at + k]);
            if (h < 0)
                return false;
            unit = (unit << 4) | static_cast<char32_t>(h);
        }
        return true;
    }

    // A string from its opening quote. A surrogate escape without its other half is kept as a
    // lone surrogate, as a page's string keeps it.
    bool string(std::string& out) {
        ++i_;
        for (;;) {
            // Copies plain ASCII in runs; a quote, a backslash, a control below 0x20 or a
            // non-ASCII byte ends the run and is dealt with below.
            const std::size_t run = i_;
            while (i_ < s_.size() && static_cast<unsigned char>(s_[i_]) >= 0x20 &&
                   static_cast<unsigned char>(s_[i_]) < 0x80 && s_[i_] != '"' && s_[i_] != '\\')
                ++i_;
            out.append(s_.substr(run, i_ - run));
            if (i_ >= s_.size())
                return false;
            const auto c = static_cast<unsigned char>(s_[i_]);
            if (c == '"') {
                ++i_;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c >= 0x80) {
                // Raw bytes are checked sequence by sequence and malformed ones fail the parse; a
                // lone surrogate can come in only by an escape.
                const std::size_t n = text::validSequenceAt(s_, i_);
                if (n == 0)
                    return false;
                out.append(s_.substr(i_, n));
                i_ += n;
                continue;
            }
            if (!escape(out))
                return false;
        }
    }

    bool escape(std::string& out) {
        ++i_; // the backslash
        switch (next()) {
        case '"':
            out.push_back('"');
            return true;
        case '\\':
            out.push_back('\\');
            return true;
        case '/':
            out.push_back('/');
            return true;
        case 'b':
            out.push_back('\b');
            return true;
        case 'f':
            out.push_back('\f');
            return true;
        case 'n':
            out.push_back('\n');
            return true;
        case 'r':
            out.push_back('\r');
            return true;
        case 't':
            out.push_back('\t');
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        char32_t unit = 0;
        if (!hex4(i_, unit))
            return false;
        i_ += 4;
        char32_t low = 0;
        if (unit >= 0xD800 && unit < 0xDC00 && s_.substr(i_, 2) == "\\u" && hex4(i_ + 2, low) &&
            low >= 0xDC00 && low < 0xE000) {
            i_ += 6;
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        out += text::encode(unit); // a lone surrogate gets its 3-byte form
        return true;
    }

    // Magnitude of a number's text beyond the double range: whether it overflows (else it is
    // too small and reads as zero).
    static bool overflows(std::string_view t) {
        const std::size_t e = t.find_first_of("eE");
        const std::string_view mantissa = t.substr(0, e);
        long long exponent = 0;
        if (e != std::string_view::npos) {
            std::string_view x = t.substr(e + 1);
            const bool negative = x.front() == '-';
            if (x.front() == '-' || x.front() == '+')
                x.remove_prefix(1);
            // The cap keeps a long exponent from overflowing long long; its sign and rough size
            // are all that is needed.
            for (const char c : x)
                exponent = std::min<long long>(exponent * 10 + (c - '0'), 1'000'000'000);
            if (negative)
                exponent = -exponent;
        }
        // The power of ten of the first non-zero digit.
        const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
        const std::size_t first = mantissa.find_first_of("123456789");
        // 123.4 has its point at 3 and first digit at 0, giving 2; 0.001 has them at 1 and 4,
        // giving -3. A leading minus shifts both alike. With 0.001e400 the sum below is 397, an
        // overflow.
        const long long place = first < point ? static_cast<long long>(point - first) - 1
                                              : -static_cast<long long>(first - point);
        // Zero is enough of a dividing line, since number asks only about magnitudes far from it:
        // beyond about 1e308, or smaller than about 1e-308.
        return place + exponent > 0;
    }

    bool number(TreeBuilder& out) {
        const std::size_t start = i_;
        const bool negative = at('-');
        if (negative)
            ++i_;
        // A zero stands alone: "01" ends the number after the 0, and the left-over 1 makes parse
        // fail.
        if (at('0')) {
            ++i_;
        } else if (i_ < s_.size() && isDigit(s_[i_])) {
            while (i_ < s_.size() && isDigit(s_[i_]))
                ++i_;
        } else {
            return false;
        }
        bool integral = true;
        const auto digits = [&] {
            const std::size_t from = i_;
            while (i_ < s_.size() && isDigit(s_[i_]))
                ++i_;
            return i_ > from;
        };
        if (at('.')) {
            ++i_;
            integral = false;
            if (!digits())
                return false;
        }
        if (at('e') || at('E')) {
            ++i_;
            integral = false;
            if (at('+') || at('-'))
                ++i_;
            if (!digits())
                return false;
        }
        const std::string_view t = s_.substr(start, i_ - start);
        const char* const end = t.data() + t.size();
        // Integers keep all their digits: up to 18446744073709551615 as unsigned, down to
        // -9223372036854775808 as signed. Those beyond fall through to double, so
        // 18446744073709551616 is not refused.
        if (integral) {
            if (negative) {
                std::int64_t v = 0;
                if (const auto r = std::from_chars(t.data(), end, v); r.ec == std::errc{} && r.ptr == end) {
                    out.value(ojson(v));
                    return true;
                }
            } else {
                std::uint64_t v = 0;
                if (const auto r = std::from_chars(t.data(), end, v); r.ec == std::errc{} && r.ptr == end) {
                    out.value(ojson(v));
                    return true;
                }
            }
        }
        double d = 0;
        const auto r = std::from_chars(t.data(), end, d);
        // from_chars gives this same error for too large and too small and leaves d untouched, so
        // the text itself must tell which.
        if (r.ec == std::errc::result_out_of_range) {
            if (overflows(t)) {
                // Infinity to a page; no double holds it, so the text itself is kept.
                out.value(ojson::binary(std::vector<std::uint8_t>(t.begin(), t.end())));
                return true;
            }
            // Keeps the sign: -1e-400 reads as -0.0.
            d = negative ? -0.0 : 0.0;
        } else if (r.ec != std::errc{} || r.ptr != end) {
            return false;
        }
        out.value(ojson(d));
        return true;
    }
};

} // namespace

std::optional<ojson> readTree(std::string_view text) {
    TreeBuilder builder;
    // On failure the half-built tree is dropped with the builder, so the caller gets a whole tree
    // or nothing.
    if (!Parser(text).parse(builder))
        return std::nullopt;
    return builder.take();
}

} // namespace cantiva::json
