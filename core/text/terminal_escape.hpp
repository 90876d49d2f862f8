// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Library texts printed by the command-line tools: a name must stay one line of plain text, so
// nothing in it may move the cursor, retitle the window or start a new line.
#pragma once

#include <string>
#include <string_view>

namespace cantiva::text {

// Controls (C0, DEL, C1), the line and paragraph separators and lone surrogates (kept in their
// 3-byte form, see utf8.hpp) as JSON writes them, \u001b or \ud83d; malformed bytes as U+FFFD;
// everything else, a backslash too, as it is. For reading, not for reading back.
std::string terminalEscaped(std::string_view wtf8);

} // namespace cantiva::text
