// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Guesses the legacy encoding of text that is not Unicode, with uchardet.
#pragma once

#include <string>
#include <string_view>

namespace cantiva::import {

// The encoding's name as decoders know it ("GB18030", "BIG5", "SHIFT_JIS", …); empty when
// uchardet cannot tell. Every GB answer is GB18030, which covers GBK and GB2312.
std::string detectLegacyEncoding(std::string_view bytes);

} // namespace cantiva::import
