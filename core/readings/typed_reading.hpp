// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A reading typed by the user, checked and written as the table writes readings: pinyin with tone
// marks (typed with marks or with tone numbers, v or u: for ü, in any case) and jyutping as a
// syllable with its tone 1 to 6. Anything else is refused with a text for the user.
#pragma once

#include <string>
#include <string_view>

#include "core/readings/reading_choices.hpp"

namespace cantiva {

inline constexpr std::string_view kNotPinyin = "不是有效的拼音";
inline constexpr std::string_view kNotJyutping = "不是有效的粤拼";

struct TypedReading {
    std::string reading; // the normalised reading, when accepted
    std::string error;   // kNotPinyin or kNotJyutping, when refused
    bool ok() const { return error.empty(); }
};

// "zhong4" -> "zhòng", "lv3" -> "lǚ", "de5" / "de0" / "de" -> "de", "ZHŌNG" -> "zhōng";
// "Hong4" -> "hong4". Blanks around it are dropped.
TypedReading normaliseTypedReading(std::string_view typed, ReadingLanguage language);

} // namespace cantiva
