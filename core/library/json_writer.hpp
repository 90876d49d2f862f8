// A small compact JSON writer whose output matches what a browser's JSON.stringify produces:
// no whitespace, non-ASCII characters as themselves, integral numbers without a fraction.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cantiva::json {

void appendString(std::string& out, std::string_view utf8);
void appendInt(std::string& out, std::int64_t value);
// Shortest digits that read back to the same double, placed as JSON.stringify places them.
void appendNumber(std::string& out, double value);

} // namespace cantiva::json
