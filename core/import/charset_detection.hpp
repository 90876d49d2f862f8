// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Guesses the legacy encoding of text that is not Unicode, with uchardet.
#pragma once

#include <string>
#include <string_view>

namespace cantiva::import {

// The encoding's name as decoders know it: GB18030 (every GB answer, as it covers GBK and
// GB2312), BIG5, SHIFT_JIS, EUC-JP, EUC-KR (also for uchardet's UHC) or EUC-TW. Empty when
// uchardet cannot tell or names any other encoding: a single-byte one reads every byte as some
// character, so its guess says nothing (damaged UTF-8, "abc\x80\x80def", would read "abc€€def"),
// while these multi-byte encodings have a structure their decoders check.
std::string detectLegacyEncoding(std::string_view bytes);

} // namespace cantiva::import
