// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/readings/reading_table.hpp"
#include "core/readings/typed_reading.hpp"

namespace cantiva {
namespace {

struct Case {
    const char* typed;
    const char* reading; // "" when refused
};

TEST(TypedReading, PinyinIsWrittenWithToneMarks) {
    const Case cases[] = {
        {"zhong4", "zhòng"},
        {"lv3", "lǚ"},
        {"nü3", "nǚ"},
        {"lu:4", "lǜ"},
        {"de5", "de"},
        {"de0", "de"},
        {"de", "de"},
        {"ZHONG1", "zhōng"},
        {"Zhòng", "zhòng"},
        {"ZHŌNG", "zhōng"},
        {" xing2 ", "xíng"},
        {"hao3", "hǎo"},
        // a or e first, the o of ou, else the last vowel
        {"guai4", "guài"},
        {"xue2", "xué"},
        {"lou2", "lóu"},
        {"liu2", "liú"},
        {"gui4", "guì"},
        {"lüe4", "lüè"},
        {"jv1", "jū"},
        {"er2", "ér"},
        {"ng2", "ńg"},
        {"m2", "ḿ"},
        {"hm", "hm"},
        {"xíng", "xíng"},
        {"xi\u0301ng", "xíng"},
        // refused: no such syllable, two tones, a tone past 5, other letters
        {"zhang6", ""},
        {"xíng2", ""},
        {"xíngǎ", ""},
        {"blah", ""},
        {"sik1", ""},
        {"", ""},
        {"行", ""},
        {"xing 2", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto out = normaliseTypedReading(c.typed, ReadingLanguage::Mandarin);
        if (*c.reading) {
            EXPECT_TRUE(out.ok()) << out.error;
            EXPECT_EQ(out.reading, c.reading);
        } else {
            EXPECT_EQ(out.error, kNotPinyin);
        }
    }
}

TEST(TypedReading, JyutpingIsASyllableAndItsTone) {
    const Case cases[] = {
        {"hong4", "hong4"}, {"Hong4", "hong4"}, {" ngok6", "ngok6"}, {"m4", "m4"},
        {"ng5", "ng5"},     {"hong", ""},       {"hong7", ""},       {"hong0", ""},
        {"xong4", ""},      {"zhong4", ""},     {"hóng", ""},        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto out = normaliseTypedReading(c.typed, ReadingLanguage::Cantonese);
        if (*c.reading) {
            EXPECT_TRUE(out.ok()) << out.error;
            EXPECT_EQ(out.reading, c.reading);
        } else {
            EXPECT_EQ(out.error, kNotJyutping);
        }
    }
}

// What is typed comes out as the table writes the same reading, so that a typed reading and a
// picked one are the same text.
TEST(TypedReading, MatchesTheTablesSpelling) {
    for (char32_t ch : {U'绿', U'女', U'略', U'呣', U'行', U'乐', U'嗯'}) {
        for (const auto reading : mandarinReadings(ch)) {
            const auto out = normaliseTypedReading(reading, ReadingLanguage::Mandarin);
            EXPECT_EQ(out.reading, reading) << out.error;
        }
        for (const auto reading : cantoneseReadings(ch))
            EXPECT_EQ(normaliseTypedReading(reading, ReadingLanguage::Cantonese).reading, reading);
    }
}

} // namespace
} // namespace cantiva
