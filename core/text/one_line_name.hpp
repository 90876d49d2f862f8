// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A name taken from outside (a file's name, a tag inside a file) as one clean line: it may hold
// anything a file system or an encoding allows, and it ends up in the list, in titles and in
// terminals.
#pragma once

#include <string>
#include <string_view>

namespace cantiva::text {

// Each line trimmed and the non-blank ones joined by one space (CRLF, runs of breaks and the
// blanks around them all become that one space); controls dropped, a tab a space; malformed
// UTF-8 (and a lone surrogate's form) U+FFFD. Empty when nothing but blanks and controls is left.
std::string oneLineName(std::string_view utf8);

} // namespace cantiva::text
