// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The readings offered for one character, most common first, and how many of them are common
// enough to be offered before "more": those with a share of at least kCommonShare percent of the
// character's counted uses, at most kCommonMost of them, the most common always.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace cantiva {

enum class ReadingLanguage { Mandarin, Cantonese };

inline constexpr unsigned kCommonShare = 10;
inline constexpr std::size_t kCommonMost = 4;

struct ReadingChoices {
    std::vector<std::string_view> readings; // empty when none is known
    std::size_t commonCount = 0;            // readings [0, commonCount) are the common ones
};

// The counted readings first, in their order, then the rest of Unihan's.
ReadingChoices readingChoices(char32_t ch, ReadingLanguage language);

} // namespace cantiva
