#include "core/library/json_writer.hpp"

#include <charconv>
#include <cmath>

namespace cantiva::json {

void appendString(std::string& out, std::string_view s) {
    static constexpr char hex[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t run = 0; // start of the pending run of bytes that need no escape
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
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
            out += "\\u00";
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        }
    }
    out.append(s.data() + run, s.size() - run);
    out.push_back('"');
}

void appendInt(std::string& out, std::int64_t value) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

namespace {

void appendDouble(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null"; // what JSON.stringify writes for NaN and infinities
        return;
    }
    if (v == std::trunc(v) && std::fabs(v) < 1e21) {
        char buf[32];
        const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 0);
        std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
        out += text == "-0" ? "0" : text;
        return;
    }
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v); // shortest round-trip form
    out.append(buf, res.ptr);
}

} // namespace

void appendValue(std::string& out, const nlohmann::ordered_json& v) {
    using T = nlohmann::ordered_json::value_t;
    switch (v.type()) {
    case T::null:
        out += "null";
        break;
    case T::boolean:
        out += v.get<bool>() ? "true" : "false";
        break;
    case T::number_integer:
        appendInt(out, v.get<std::int64_t>());
        break;
    case T::number_unsigned:
        out += std::to_string(v.get<std::uint64_t>());
        break;
    case T::number_float:
        appendDouble(out, v.get<double>());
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
    default:
        out += "null";
        break; // binary and discarded values never come from a parse
    }
}

} // namespace cantiva::json
