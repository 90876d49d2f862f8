#include <gtest/gtest.h>

#include "core/library/json_tree_reader.hpp"

using namespace cantiva;
using ojson = nlohmann::ordered_json;

// The reader and nlohmann's own parser agree on every text: whether it is JSON, and the tree
// (type by type, key order, repeated keys).
TEST(JsonReader, AcceptsAndBuildsExactlyWhatTheLibraryParserDoes) {
    const char* const cases[] = {
        R"({"songs":[{"id":"a","annotations":[{"keys":["0-1"]}],"x":{"y":[1,2,{}]}}],"activeSongId":"a"})",
        R"({"a":1,"b":{"c":[true,false,null]},"a":{"late":[1,2,3]},"d":[],"b":2})",
        R"([{"k":1,"k":2,"k":{"k":[{"k":3,"k":4}]}}])",
        R"({"n":[0,-0,1,-1,18446744073709551615,-9223372036854775808,1.5e3,-0.0,1E-7,123456789012345678901234]})",
        R"({"s":"\u00e9\ud83c\udfb5\n\t\"\\\/ 中文"})",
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
        "{\"a\":1e999}",
        "{\"a\":NaN}",
        "{\"a\":\"\\ud800\"}",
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
