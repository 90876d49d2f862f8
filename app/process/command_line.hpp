// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The arguments cantiva answers itself, before any window or display is needed: --version and
// --help; and the mistakes: any argument that is not one of Qt's own options (-platform, -style…).
#pragma once

#include <optional>
#include <ostream>

namespace cantiva {

// Prints the version or the usage to `out` and returns 0 when one of them is asked for; tells a
// mistake with the usage on `err` and returns 2; nullopt when the program should start.
std::optional<int> answerCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

} // namespace cantiva
