// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/library/json_tree_reader.hpp"
#include "core/library/json_tree_writer.hpp"

using namespace cantiva;
using ojson = nlohmann::ordered_json;

// The reader and nlohmann's own parser agree on every text they both read or both refuse: whether
// it is JSON, and the tree (type by type, key order, repeated keys).
TEST(JsonReader, AcceptsAndBuildsExactlyWhatTheLibraryParserDoes) {
    const char* const cases[] = {
        R"({"songs":[{"id":"a","annotations":[{"keys":["0-1"]}],"x":{"y":[1,2,{}]}}],"activeSongId":"a"})",
        R"({"a":1,"b":{"c":[true,false,null]},"a":{"late":[1,2,3]},"d":[],"b":2})",
        R"([{"k":1,"k":2,"k":{"k":[{"k":3,"k":4}]}}])",
        R"({"n":[0,-0,1,-1,18446744073709551615,-9223372036854775808,1.5e3,-0.0,1E-7,123456789012345678901234]})",
        R"({"s":"\u00e9\ud83c\udfb5\n\t\"\\\/ 中文","t":"\uD83C\uDFB5\u0000"})",
        R"([1e-400,-1e-400,4e-320,0e999999])",
        "\xEF\xBB\xBF{\"bom\":1}",
        " \t\r\n{ \"spaced\" : [ 1 , 2 ] } \n",
        "\"only a string\"",
        "42",
        "null",
        "",
        "{",
        "{\"a\":1,}",
        "[1,2,]",
        "{\"a\":1} trailing",
        "{\"a\":1}{\"b\":2}",
        "{'a':1}",
        "{\"a\":01}",
        "{\"a\":NaN}",
        "{\"a\":\"\\ud800\\uZZZZ\"}",
        "{\"a\":\"\\u12\"}",
        "{\"a\":\"\xED\xA0\xBD\"}", // a surrogate's bytes are not UTF-8, only its escape is read
        "{\"a\":\"\xff\"}",
        "{\"a\":\"\xC0\xAF\"}",
        "{\"a\":\"tab\tinside\"}",
        "// comment\n{}",
        "{\"a\":[1 2]}",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const ojson expected = ojson::parse(text, nullptr, false);
        const std::optional<ojson> read = json::readTree(text);
        ASSERT_EQ(read.has_value(), !expected.is_discarded());
        if (!read)
            continue;
        EXPECT_EQ(*read, expected);
        EXPECT_EQ(read->dump(), expected.dump());
    }
}

// What a page's JSON.parse reads and nlohmann's parser does not: a surrogate escape without its
// other half (kept as one lone surrogate), and a number past the double range (kept as its text).
// Either is written back as a page wrote it.
TEST(JsonReader, ReadsLoneSurrogatesAndNumbersPastTheDoubleRange) {
    const std::string huge = std::string(400, '9');
    const std::pair<std::string, std::string> cases[] = {
        {R"(["\ud83d","x\udc00y","\uD83D"])", R"(["\ud83d","x\udc00y","\ud83d"])"},
        {R"(["\ude00\ud83d","\ud83d\ud83d\ude00","\ud83d\u0041","\ud83d\ude00"])",
         "[\"\\ude00\\ud83d\",\"\\ud83d\xF0\x9F\x98\x80\",\"\\ud83dA\",\"\xF0\x9F\x98\x80\"]"},
        {R"({"\udfff":{"k\ud800":1}})", R"({"\udfff":{"k\ud800":1}})"},
        {"[1e400,-1E+400,1.5e99999999999999999999," + huge + ",-" + huge + ".5,1e-400]",
         "[1e400,-1E+400,1.5e99999999999999999999," + huge + ",-" + huge + ".5,0]"},
    };
    for (const auto& [in, written] : cases) {
        SCOPED_TRACE(in);
        const auto read = json::readTree(in);
        ASSERT_TRUE(read.has_value());
        std::string out;
        json::appendValue(out, *read);
        EXPECT_EQ(out, written);
        ASSERT_EQ(json::readTree(out), read); // and reads back the same
    }
    EXPECT_EQ(json::readTree(R"("a\ud83d")")->get<std::string>(), "a\xED\xA0\xBD");
}
