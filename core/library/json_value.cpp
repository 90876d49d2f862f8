// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/library/json_value.hpp"

#include <nlohmann/json.hpp>

#include "core/library/json_tree_reader.hpp"
#include "core/library/json_writer.hpp"
#include "core/library/library_document.hpp"

namespace cantiva::json {

// Keeps the nlohmann tree out of the header, which knows Impl by name alone. The constructors and
// the destructor are therefore defined in this file, where Impl is complete.
struct Value::Impl {
    nlohmann::ordered_json j;
};

namespace {
// Signed and unsigned integers fold into one Integer kind. Whatever has no case here, such as a
// binary value, reports Null.
Value::Kind kindOf(const nlohmann::ordered_json& j) {
    using T = nlohmann::ordered_json::value_t;
    switch (j.type()) {
    case T::boolean:
        return Value::Kind::Boolean;
    case T::number_integer:
    case T::number_unsigned:
        return Value::Kind::Integer;
    case T::number_float:
        return Value::Kind::Float;
    case T::string:
        return Value::Kind::String;
    case T::array:
        return Value::Kind::Array;
    case T::object:
        return Value::Kind::Object;
    default:
        return Value::Kind::Null;
    }
}
} // namespace

Value::Value() : impl_(std::make_unique<Impl>()) {}
Value::Value(bool b) : impl_(std::make_unique<Impl>(Impl{b})) {}
Value::Value(std::int64_t i) : impl_(std::make_unique<Impl>(Impl{i})) {}
Value::Value(std::uint64_t u) : impl_(std::make_unique<Impl>(Impl{u})) {}
Value::Value(double d) : impl_(std::make_unique<Impl>(Impl{d})) {}
Value::Value(std::string_view s) : impl_(std::make_unique<Impl>(Impl{std::string(s)})) {}
// nlohmann turns the vector into an array of strings, so an empty vector gives an empty array and
// not null.
Value::Value(const std::vector<std::string>& texts) : impl_(std::make_unique<Impl>(Impl{texts})) {}

// Replaces the null of a fresh Value with an empty object, so that a value with no members set
// still dumps as {}.
Value Value::object() {
    Value v;
    v.impl_->j = nlohmann::ordered_json::object();
    return v;
}

Value Value::array() {
    Value v;
    v.impl_->j = nlohmann::ordered_json::array();
    return v;
}

std::optional<Value> Value::parse(std::string_view text) {
    if (!nestingWithin(text, kMaxNesting))
        return std::nullopt;
    std::optional<nlohmann::ordered_json> tree = readTree(text);
    if (!tree)
        return std::nullopt;
    Value v;
    v.impl_->j = std::move(*tree);
    return v;
}

Value::Value(const Value& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
// Takes the other's Impl and leaves it with none. A moved-from Value may be assigned to or
// destroyed, but the other methods dereference impl_ and must not be called on it.
Value::Value(Value&& other) noexcept : impl_(std::move(other.impl_)) {}
// The parameter is already a copy or a moved value, so one operator serves both. A copy that
// throws does so before this object is touched, and self-assignment works.
Value& Value::operator=(Value other) noexcept {
    impl_ = std::move(other.impl_);
    return *this;
}
Value::~Value() = default;

// A null value becomes an object on its first set; other kinds make nlohmann throw. A replaced
// member keeps its place in the order.
Value& Value::set(std::string_view key, Value value) {
    impl_->j[std::string(key)] = std::move(value.impl_->j);
    return *this;
}

Value& Value::push(Value value) {
    impl_->j.push_back(std::move(value.impl_->j));
    return *this;
}

// Shallow: {"a":1,"b":{"x":1}} merged with {"b":{"y":2}} gives {"a":1,"b":{"y":2}}. The argument
// must hold an object, or nlohmann throws.
Value& Value::merge(const Value& object) {
    impl_->j.update(object.impl_->j);
    return *this;
}

Value::Kind Value::kind() const {
    return kindOf(impl_->j);
}
bool Value::asBool() const {
    return impl_->j.get<bool>();
}
// Integers convert too, rounding where a double cannot hold them; a value that is not a number
// throws.
double Value::asDouble() const {
    return impl_->j.get<double>();
}
// The reference points into this value's tree, so it ends when the value is changed or destroyed.
// Throws when the value is not a string.
const std::string& Value::asString() const {
    return impl_->j.get_ref<const std::string&>();
}

std::optional<Value> Value::member(std::string_view key) const {
    if (!impl_->j.is_object())
        return std::nullopt;
    const auto it = impl_->j.find(std::string(key));
    if (it == impl_->j.end())
        return std::nullopt;
    // The result is a deep copy, so changes to it do not reach this object. A member holding null
    // comes back as a Null value, distinct from nothing.
    Value v;
    v.impl_->j = *it;
    return v;
}

namespace {

// nlohmann's layout and number format, but strings go through the library's own writer: a lone
// surrogate that the library keeps in its text comes out as the escape it was read from, where
// nlohmann would throw on the bytes.
void dumpTo(std::string& out, const nlohmann::ordered_json& j, int indent, int depth) {
    const auto newline = [&](int level) {
        // Zero still breaks lines, just without leading spaces; a negative indent writes none.
        // With indent 2, level 3 starts after six spaces.
        if (indent >= 0) {
            out.push_back('\n');
            out.append(static_cast<std::size_t>(indent * level), ' ');
        }
    };
    if (j.is_string()) {
        appendString(out, j.get_ref<const std::string&>());
    } else if (j.is_object() && !j.empty()) {
        out.push_back('{');
        bool first = true;
        for (const auto& [key, item] : j.items()) {
            if (!first)
                out.push_back(',');
            first = false;
            newline(depth + 1);
            appendString(out, key);
            out += indent >= 0 ? ": " : ":";
            dumpTo(out, item, indent, depth + 1);
        }
        newline(depth);
        out.push_back('}');
    } else if (j.is_array() && !j.empty()) {
        out.push_back('[');
        bool first = true;
        for (const auto& item : j) {
            if (!first)
                out.push_back(',');
            first = false;
            newline(depth + 1);
            dumpTo(out, item, indent, depth + 1);
        }
        newline(depth);
        out.push_back(']');
    } else {
        // Floats follow nlohmann here: 2.0 stays 2.0, where appendNumber writes 2.
        out += j.dump(); // scalars and empty containers hold no text
    }
}

} // namespace

std::string Value::dump(int indent) const {
    std::string out;
    dumpTo(out, impl_->j, indent, 0);
    return out;
}

} // namespace cantiva::json
