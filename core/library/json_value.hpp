// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A JSON value for code outside the library: built member by member or read by kind, without the
// JSON library in sight. Objects keep their members in insertion order.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace cantiva::json {

class Value {
public:
    enum class Kind { Null, Boolean, Integer, Float, String, Array, Object };

    Value(); // null
    Value(std::nullptr_t) : Value() {}
    Value(bool b);
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T i)
        : Value(static_cast<std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>>(i)) {}
    Value(std::int64_t i);
    Value(std::uint64_t u);
    Value(double d);
    Value(std::string_view s);
    Value(const char* s) : Value(std::string_view(s)) {}
    Value(const std::string& s) : Value(std::string_view(s)) {}
    Value(const std::vector<std::string>& texts); // an array of texts

    static Value object();
    static Value array();
    // The value of JSON text, as the library reads its document; nothing when the text is not JSON
    // or nests past kMaxNesting.
    static std::optional<Value> parse(std::string_view text);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(Value other) noexcept;
    ~Value();

    // Building: set adds or replaces a member of an object; push appends to an array; merge sets
    // every member of another object.
    Value& set(std::string_view key, Value value);
    Value& push(Value value);
    Value& merge(const Value& object);

    Kind kind() const;
    bool asBool() const;
    double asDouble() const;
    const std::string& asString() const;
    std::optional<Value> member(std::string_view key) const; // nothing when absent or not an object

    // Compact text for indent < 0, else one member per line; floating values keep a fraction.
    std::string dump(int indent = -1) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace cantiva::json
