// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/text/one_line_name.hpp"

using namespace cantiva::text;

// Runs oneLineName over a table of inputs and compares the results. A run of line breaks with the
// blanks around it becomes one space, a tab also gives a space, other controls vanish and
// malformed bytes become U+FFFD. The ends are trimmed last, so an input of only breaks and
// controls gives "".
TEST(OneLineName, BreaksBecomeOneSpaceAndControlsGo) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"夜曲", "夜曲"},
        {"  a  b  ", "a  b"}, // blanks inside stay, as in any name
        {"a\nb", "a b"},
        {"a\r\nb\rc", "a b c"},
        {"a\vb\fc", "a b c"},
        {"a\xC2\x85"
         "b\u2028c\u2029d",
         "a b c d"},
        {"a \r\n\r\n  b\n", "a b"},
        {"\n\n a", "a"},
        {"a\tb", "a b"},
        {"\x1B]0;PWNED\x07\x1B[2Jx", "]0;PWNED[2Jx"},
        {"a\x7F\xC2\x80\xC2\x9B"
         "b",
         "ab"},
        {"a\n\x1B\nb", "a b"},
        {"\x1B\n\x07 ", ""},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xED\xA0\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // no surrogate from a file
        {"", ""},
    };
    // The input is printed on a mismatch, since the rows have no names.
    for (const auto& c : cases)
        EXPECT_EQ(oneLineName(c.in), c.out) << c.in;
}
