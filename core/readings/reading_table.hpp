// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The readings of Chinese characters, compiled in from Unicode's Unihan data: Mandarin in pinyin
// with tone marks, Cantonese in jyutping. The first reading of each list is the usual one.
#pragma once

#include <string_view>
#include <vector>

namespace cantiva {

std::vector<std::string_view> mandarinReadings(char32_t ch);
std::vector<std::string_view> cantoneseReadings(char32_t ch);

} // namespace cantiva
