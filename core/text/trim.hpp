// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one trimming rule: blanks removed from both ends of a text (song names, annotation
// texts, the empty-lyrics test, export file names).
#pragma once

#include <string>
#include <string_view>

namespace cantiva::text {

bool isTrimmedBlank(char32_t cp);
std::string trim(std::string_view utf8);
bool isBlank(std::string_view utf8); // true when trimming leaves nothing

} // namespace cantiva::text
