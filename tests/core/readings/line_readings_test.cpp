// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/readings/line_readings.hpp"
#include "core/readings/reading_table.hpp"
#include "core/text/utf8.hpp"

namespace cantiva {
namespace {

std::string firstReading(std::string_view line, std::size_t index, ReadingLanguage language) {
    const auto readings = lineReadings(text::decode(line), language);
    if (index >= readings.size() || readings[index].choices.readings.empty())
        return "-";
    return std::string(readings[index].choices.readings.front());
}

struct WordCase {
    const char* line;
    std::size_t index;
    const char* pinyin;
    const char* jyutping;
};

// Readings a character takes from its word, where its most common reading would be wrong.
TEST(LineReadings, CharactersTakeTheirWordsReading) {
    const WordCase cases[] = {
        {"银行", 1, "háng", "hong4"},
        {"长江", 0, "cháng", "coeng4"},
        {"重复", 0, "chóng", "cung4"},
        {"音乐", 1, "yuè", "ngok6"},
        {"还钱", 0, "huán", "waan4"},
        {"跑得快", 1, "de", "dak1"},
        {"曲调", 0, "qǔ", "kuk1"},
        {"重要", 0, "zhòng", "zung6"},
        {"朝阳", 0, "zhāo", "ziu1"},
        {"为了", 0, "wèi", "wai6"},
        {"长大", 0, "zhǎng", "zoeng2"},
        // Traditional characters find the same words.
        {"銀行", 1, "háng", "hong4"},
        {"長大", 0, "zhǎng", "zoeng2"},
        // Alone, a character takes its most common reading.
        {"行", 0, "xíng", "hang4"},
        {"长", 0, "cháng", "coeng4"},
        // The words of a line are read as written: 成为 + 了, not 成 + 为了.
        {"他成为了英雄", 2, "wéi", "wai4"},
        {"A", 0, "-", "-"},
        {"，", 0, "-", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(firstReading(c.line, c.index, ReadingLanguage::Mandarin), c.pinyin);
        EXPECT_EQ(firstReading(c.line, c.index, ReadingLanguage::Cantonese), c.jyutping);
    }
}

TEST(LineReadings, WordsReadingIsFirstAndCommon) {
    const auto line = lineReadings(U"一行字", ReadingLanguage::Mandarin);
    ASSERT_EQ(line.size(), 3u);
    const auto& hang = line[1].choices;
    EXPECT_EQ(line[1].wordLength, 2u);
    ASSERT_FALSE(hang.readings.empty());
    EXPECT_EQ(hang.readings.front(), "háng");
    EXPECT_GE(hang.commonCount, 1u);
    // Every reading the character has is still offered, each once.
    for (const auto reading : mandarinReadings(U'行'))
        EXPECT_EQ(std::count(hang.readings.begin(), hang.readings.end(), reading), 1) << reading;
}

TEST(ReadingChoices, RareReadingsAreNotCommon) {
    struct Case {
        char32_t ch;
        ReadingLanguage language;
        std::vector<std::string> common; // most common first
    };
    const Case cases[] = {
        {U'那', ReadingLanguage::Mandarin, {"nà", "nǎ"}}, // of Unihan's ten
        {U'和', ReadingLanguage::Mandarin, {"hé"}},       // of six
        {U'行', ReadingLanguage::Mandarin, {"xíng", "háng"}},
        {U'我', ReadingLanguage::Mandarin, {"wǒ"}},
        {U'長', ReadingLanguage::Cantonese, {"coeng4", "zoeng2"}},
        {U'還', ReadingLanguage::Cantonese, {"waan4"}},
        {U'\u3402', ReadingLanguage::Mandarin, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(std::uint32_t(c.ch)));
        const auto choices = readingChoices(c.ch, c.language);
        ASSERT_LE(choices.commonCount, choices.readings.size());
        EXPECT_LE(choices.commonCount, kCommonMost);
        const std::vector<std::string> common(choices.readings.begin(),
                                              choices.readings.begin() + choices.commonCount);
        EXPECT_EQ(common, c.common);
    }
    // The rest stay on offer: 那 keeps all ten of Unihan's.
    EXPECT_EQ(readingChoices(U'那', ReadingLanguage::Mandarin).readings.size(),
              mandarinReadings(U'那').size());
}

// The characters of several readings in polyphones.tsv, in lyric lines: how often the first
// reading offered is the right one, today and with the plain usual reading of each character.
TEST(LineReadings, PolyphonesInLyrics) {
    std::ifstream file(CANTIVA_TEST_DIR "/polyphones.tsv");
    ASSERT_TRUE(file) << "polyphones.tsv";
    std::size_t rows = 0, pinyin = 0, jyutping = 0, usualPinyin = 0, usualJyutping = 0;
    std::string row;
    while (std::getline(file, row)) {
        if (row.empty() || row.front() == '#')
            continue;
        std::vector<std::string> fields;
        std::stringstream in(row);
        for (std::string field; std::getline(in, field, '\t');)
            fields.push_back(field);
        ASSERT_EQ(fields.size(), 5u) << row;
        const auto index = std::stoul(fields[1]);
        const auto line = text::decode(fields[0]);
        ASSERT_LT(index, line.size()) << row;
        ASSERT_EQ(text::encode(line[index]), fields[2]) << row;
        ++rows;
        const auto p = firstReading(fields[0], index, ReadingLanguage::Mandarin);
        const auto j = firstReading(fields[0], index, ReadingLanguage::Cantonese);
        pinyin += p == fields[3];
        jyutping += j == fields[4];
        const auto m = mandarinReadings(line[index]);
        const auto c = cantoneseReadings(line[index]);
        usualPinyin += !m.empty() && m.front() == fields[3];
        usualJyutping += !c.empty() && c.front() == fields[4];
        if (p != fields[3] || j != fields[4])
            std::cout << "  " << fields[0] << " " << fields[2] << ": " << p << " (" << fields[3] << "), " << j
                      << " (" << fields[4] << ")\n";
    }
    ASSERT_GE(rows, 100u);
    std::cout << rows << " polyphones: pinyin " << pinyin << " right (Unihan's first alone: " << usualPinyin
              << "), jyutping " << jyutping << " (" << usualJyutping << ")\n";
    EXPECT_GE(pinyin * 100, rows * 95);
    EXPECT_GE(jyutping * 100, rows * 90);
}

} // namespace
} // namespace cantiva
