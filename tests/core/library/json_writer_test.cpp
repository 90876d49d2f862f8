// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/library/json_tree_writer.hpp"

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
