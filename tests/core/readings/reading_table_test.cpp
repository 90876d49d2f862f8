// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/readings/reading_table.hpp"

namespace cantiva {
namespace {

std::vector<std::string> strings(const std::vector<std::string_view>& views) {
    return {views.begin(), views.end()};
}

struct Case {
    char32_t ch;
    std::vector<std::string> mandarin;
    std::vector<std::string> cantonese;
};

TEST(ReadingTable, ReadingsPerCharacter) {
    const Case cases[] = {
        {U'我', {"wǒ"}, {"ngo5"}},
        // kMandarin's reading leads even where the dictionaries list others first.
        {U'了', {"le", "liǎo", "liào"}, {"liu5"}},
        {U'行', {"xíng", "háng", "héng", "hàng", "xìng"}, {"hang4"}},
        {U'万', {"wàn", "mò"}, {"maan6"}},
        // Readings written with a combining tone mark.
        {U'呣', {"ḿ", "m̀", "móu"}, {"m2"}},
        {U'\u3403', {}, {"zim1"}},
        {U'\u3402', {}, {}},
        {U'A', {}, {}},
        {U'，', {}, {}},
        {U'\U00020000', {"hē"}, {}},
        {U'\U00030EDD', {"biáng"}, {}},
        {U'\U00032054', {}, {"lai6"}}, // the table's last character
        {char32_t(0x110000), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(std::uint32_t(c.ch)));
        EXPECT_EQ(strings(mandarinReadings(c.ch)), c.mandarin);
        EXPECT_EQ(strings(cantoneseReadings(c.ch)), c.cantonese);
    }
}

} // namespace
} // namespace cantiva
