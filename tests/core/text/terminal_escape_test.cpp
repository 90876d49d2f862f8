// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/text/terminal_escape.hpp"

using namespace cantiva::text;

TEST(TerminalEscaped, ControlsSeparatorsAndLoneSurrogatesAreEscaped) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"月亮代表我的心 🎵", "月亮代表我的心 🎵"},
        {"\x1B]0;PWNED\x07\x1B[2J", "\\u001b]0;PWNED\\u0007\\u001b[2J"},
        {"a\nb\r\tc\x7F", "a\\u000ab\\u000d\\u0009c\\u007f"},
        {"\xC2\x85\xC2\x9B", "\\u0085\\u009b"},
        {"a\u2028b\u2029", "a\\u2028b\\u2029"},
        {"\xED\xA0\xBD\xED\xBF\xBF", "\\ud83d\\udfff"},
        {"a\xFF\xC2", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},
        {"AC\\DC", "AC\\DC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(terminalEscaped(c.in), c.out) << c.in;
}
