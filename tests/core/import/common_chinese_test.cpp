// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The share of common Chinese in a text, which picks GB18030 or Big5 for a short line.
#include <gtest/gtest.h>

#include "core/import/common_chinese.hpp"

using namespace cantiva::import;

TEST(CommonChinese, ShareOfTheNonAsciiCharacters) {
    const struct {
        const char* text;
        double share;
    } cases[] = {
        {"你问我爱你有多深", 1.0},
        {"你問我愛你有多深", 1.0}, // traditional forms count as their simplified ones do
        {"鳌丂", 0.0},             // GB2312's second level and GBK's additions are rare
        {"さくら", 0.0},
        {"月亮，“月亮”。…", 1.0}, // Chinese punctuation
        {"[00:01.00]月 さ", 0.5}, // ASCII is left out
        {"la la la", 0.0},
        {"", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(commonChineseShare(c.text), c.share) << c.text;
}
