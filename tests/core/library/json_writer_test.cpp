// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <random>

#include "core/library/json_tree_reader.hpp"
#include "core/library/json_tree_writer.hpp"
#include "core/library/json_value.hpp"

using namespace cantiva;

// Numbers of members the program does not know are written back as a page writes them.
TEST(JsonWriter, NumbersAreWrittenAsAPageWritesThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"1e-7", "1e-7"},
        {"0.0000001", "1e-7"},
        {"0.000001", "0.000001"},
        {"2.5e-5", "0.000025"},
        {"-0", "0"},
        {"-0.0", "0"},
        {"0.1", "0.1"},
        {"1.5", "1.5"},
        {"-123.456", "-123.456"},
        {"1E2", "100"},
        {"100.0", "100"},
        {"123456789012345683968", "123456789012345680000"},
        {"9007199254740993", "9007199254740992"},
        {"18446744073709551615", "18446744073709552000"},
        {"-9223372036854775808", "-9223372036854776000"},
        {"1e21", "1e+21"},
        {"12345678901234567890123", "1.2345678901234568e+22"},
        {"1e300", "1e+300"},
        {"-1.5e-10", "-1.5e-10"},
        {"5e-324", "5e-324"},
        {"1700000000000", "1700000000000"},
    };
    for (const auto& [in, expected] : cases) {
        SCOPED_TRACE(in);
        std::string out;
        json::appendValue(out, nlohmann::ordered_json::parse(in));
        EXPECT_EQ(out, expected);
    }
}

// Values built outside the library (the exporter's layout) carry the library's texts, lone surrogates
// included: any mix of them is written, compact or indented, and reads back as the same texts.
TEST(JsonValue, TextsWithLoneSurrogatesAreWrittenAndReadBack) {
    const std::string pieces[] = {
        "a",
        "晨",
        "😀",
        "\"",
        "\\",
        "\n",
        std::string(1, '\x01'),
        "\x7f",
        "\xc2\x85",
        "\xed\xa0\xbd", // U+D83D alone
        "\xed\xb8\x80", // U+DE00 alone
    };
    std::mt19937 random(7);
    // A high half right before a low half is a pair, one character: kept apart by "a".
    const auto text = [&] {
        std::string s;
        for (int n = static_cast<int>(random() % 6); n > 0; --n) {
            const std::string& piece = pieces[random() % std::size(pieces)];
            if (piece == "\xed\xb8\x80" && s.ends_with("\xed\xa0\xbd"))
                s += "a";
            s += piece;
        }
        return s;
    };
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> texts;
        json::Value object = json::Value::object();
        json::Value array = json::Value::array();
        for (int i = 0; i < 4; ++i) {
            texts.push_back(text());
            array.push(texts.back());
            object.set(std::to_string(i) + texts.back(), texts.back());
        }
        object.set("all", array).set("n", 1.5).set("empty", json::Value::array());
        for (const int indent : {-1, 2}) {
            const std::string written = object.dump(indent);
            const auto back = json::readTree(written);
            ASSERT_TRUE(back) << written;
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ((*back)["all"][static_cast<std::size_t>(i)].get<std::string>(),
                          texts[static_cast<std::size_t>(i)]);
                EXPECT_EQ((*back)[std::to_string(i) + texts[static_cast<std::size_t>(i)]].get<std::string>(),
                          texts[static_cast<std::size_t>(i)]);
            }
            EXPECT_EQ(written.find('\xed'), std::string::npos) << "a lone surrogate was written as bytes";
        }
    }
    // The layout's shape stays as it was: two spaces, ": " after keys, fractions kept.
    EXPECT_EQ(json::Value::object()
                  .set("a", json::Value::array().push(1).push(2.0))
                  .set("b", "\xed\xa0\xbd")
                  .dump(2),
              "{\n  \"a\": [\n    1,\n    2.0\n  ],\n  \"b\": \"\\ud83d\"\n}");
}
