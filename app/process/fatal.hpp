// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fatal start-up errors: a text on stderr and exit status 101, never a crash or an abort.
#pragma once

#include <QString>

namespace cantiva {

[[noreturn]] void fatalExit(const QString& text);
// Routes Qt's fatal messages (e.g. no display to connect to) to fatalExit, after the last resort
// (app/process/last_resort.hpp) has run.
void installFatalMessageHandler();

} // namespace cantiva
