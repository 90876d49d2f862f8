// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A text's lines: split at LF (an empty text is one empty line, a trailing LF makes an empty last
// line), as the lyrics' lines are counted everywhere.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace cantiva::text {

std::vector<std::string_view> splitLines(std::string_view text);
std::size_t lineCount(std::string_view text);

} // namespace cantiva::text
