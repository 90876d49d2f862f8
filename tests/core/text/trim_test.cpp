// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/text/trim.hpp"

using namespace cantiva::text;

// Checks trim against a table of ASCII and Unicode blanks at both ends, and isBlank against the
// same rows.
TEST(Trim, RemovesTheBlankSetFromBothEndsOnly) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"  a b  ", "a b"},
        {"\t\n\v\f\r a \r\n", "a"},
        {"\u3000歌名\u3000", "歌名"},
        {"\u00a0\u1680\u2000\u200a\u2028\u2029\u202f\u205f\ufeffx\ufeff", "x"},
        {"\u0085x\u0085", "\u0085x\u0085"}, // U+0085 is not blank here
        {"\u200bx", "\u200bx"},             // nor is the zero-width space
        {" \u3000 ", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trim(c.in), c.out) << c.in;
        // isBlank must agree with trim: it is true exactly where trimming leaves nothing, which
        // includes the empty string.
        EXPECT_EQ(isBlank(c.in), std::string(c.out).empty()) << c.in;
    }
}
