// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/text/unit_limit.hpp"

using namespace cantiva::text;

// The edited text with the overflow dropped.
static std::u16string fitted(std::u16string before, std::u16string after, std::size_t limit) {
    if (const auto drop = overflowOfEdit(before, after, limit))
        after.erase(drop->begin, drop->end - drop->begin);
    return after;
}

TEST(UnitLimit, KeepsWholeCharactersOfTheInsertionThatFit) {
    const struct {
        const char16_t *before, *after, *out;
    } cases[] = {
        {u"123456789", u"123456789😀", u"123456789"},  // a pair at 9 units is refused whole
        {u"123456789", u"1234😀56789", u"123456789"},  // also typed in the middle
        {u"123456789", u"123456789a", u"123456789a"}, // one unit still fits
        {u"12345678", u"12345678ab😀", u"12345678ab"}, // a paste is cut before the pair
        {u"12345678", u"12345678a😀b", u"12345678a"},  // never leaving a half
        {u"1234567", u"1234567😀ab", u"1234567😀a"},    // a pair that fits counts two
        {u"12😀34567", u"12😃😀34567", u"12😀34567"},     // a pair sharing its high half with the next
        {u"😀12345678", u"a😀12345678", u"😀12345678"},  // nothing fits
        {u"一二三四五", u"一二三四五六七八九十甲", u"一二三四五六七八九十"},
        {u"12345", u"ab", u"ab"}, // a replacement within the limit is left alone
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitted(c.before, c.after, 10), c.out);
}

TEST(UnitLimit, AReplacedSelectionGivesItsRoomToTheInsertion) {
    // "34" selected in "123456789" and replaced by a paste.
    EXPECT_EQ(fitted(u"123456789", u"12😀😀56789", 10), u"12😀56789");
    EXPECT_EQ(overflowOfEdit(u"123456789", u"12😀😀56789", 10), (UnitRange{4, 6}));
}
