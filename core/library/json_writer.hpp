// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A small compact JSON writer whose output matches what a browser's JSON.stringify produces:
// no whitespace, non-ASCII characters as themselves, integral numbers without a fraction.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cantiva::json {

// A lone surrogate kept in its 3-byte form (see core/text/utf8.hpp) is written as the page writes
// it: a lowercase escape such as \ud83d.
void appendString(std::string& out, std::string_view utf8);
void appendInt(std::string& out, std::int64_t value);
// Shortest digits that read back to the same double, placed as JSON.stringify places them.
void appendNumber(std::string& out, double value);

} // namespace cantiva::json
