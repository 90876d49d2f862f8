// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <variant>

#include "core/commands/base64.hpp"

using namespace cantiva;

namespace {
// Checks the strict Base64 decoder from both sides: known texts against exact bytes or exact fault
// messages, then generated bytes through the encoder and back. The decoder returns a variant of
// bytes or fault, which is folded here into one string, so a single comparison covers both
// outcomes. The "ok:" in front keeps decoded bytes from being taken for a message.
std::string decodeMessage(const std::string& text) {
    auto r = decodeBase64Strict(text);
    if (auto* e = std::get_if<Base64Error>(&r))
        return e->message;
    const auto& bytes = std::get<std::vector<std::uint8_t>>(r);
    return "ok:" + std::string(bytes.begin(), bytes.end());
}
} // namespace

TEST(Base64Strict, DecodesCanonicalText) {
    EXPECT_EQ(decodeMessage(""), "ok:");
    EXPECT_EQ(decodeMessage("TWFu"), "ok:Man");
    EXPECT_EQ(decodeMessage("TWE="), "ok:Ma");
    EXPECT_EQ(decodeMessage("TQ=="), "ok:M");
    // The two symbols outside letters and digits, 62 and 63, give 111110 111111 111110 111111,
    // which regroups into FB FF BF.
    EXPECT_EQ(decodeMessage("+/+/"), "ok:\xfb\xff\xbf");
}

// The message tells the rule broken: five symbols leave one over a group of four, a length fault,
// while three leave a group that only lacks its "=". In "TWF=" the F is 000101, whose last two
// bits belong to no byte and must be zero.
TEST(Base64Strict, ReportsEachKindOfFaultWithItsMessage) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"data:image/jpeg;base64,AAAA", "Invalid symbol 58, offset 4."},
        {"TWFu\nTWFu", "Invalid symbol 10, offset 4."},
        {"TWFu\r\nTWFu", "Invalid symbol 13, offset 4."},
        {"TW Fu", "Invalid symbol 32, offset 2."},
        {"TW=u", "Invalid symbol 61, offset 2."},
        {"TWFu=", "Invalid symbol 61, offset 4."},
        {"T===", "Invalid symbol 61, offset 1."},
        {"TWE==", "Invalid symbol 61, offset 3."},
        {"TWFuT", "Invalid input length: 5"},
        {"TWFuTWFuT", "Invalid input length: 9"},
        {"TWE", "Invalid padding"},
        {"TQ", "Invalid padding"},
        {"TWE=TWFu", "Invalid symbol 61, offset 3."},
        {"TWF=", "Invalid last symbol 70, offset 2."},
        {"TR==", "Invalid last symbol 82, offset 1."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeMessage(c.text), c.message) << c.text;
}

TEST(Base64Strict, RoundTripsEveryRemainder) {
    std::vector<std::uint8_t> bytes;
    // The check comes before the push, so lengths 0 to 299 are tried, starting with no bytes at
    // all.
    for (int n = 0; n < 300; ++n) {
        const std::string text = encodeBase64(bytes);
        auto r = decodeBase64Strict(text);
        ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(r)) << text;
        EXPECT_EQ(std::get<std::vector<std::uint8_t>>(r), bytes);
        bytes.push_back(static_cast<std::uint8_t>(n * 37 + 11));
    }
}
