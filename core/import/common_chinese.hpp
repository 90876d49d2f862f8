// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How Chinese a decoding reads. GB18030 and Big5 take most of each other's bytes, and a line is
// too short for uchardet to tell them apart; but read in the wrong one, the characters come out
// rare (or as kana, Greek, private use), while the right one gives characters in common use.
#pragma once

#include <string_view>

namespace cantiva::import {

// The share of the non-ASCII characters of `utf8` that are common Chinese: the characters of
// GB2312's first level, chosen by that standard as the frequently used ones, their traditional
// forms, and the punctuation Chinese is written with. 0 for text that is all ASCII.
double commonChineseShare(std::string_view utf8);

} // namespace cantiva::import
