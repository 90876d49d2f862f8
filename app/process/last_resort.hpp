// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one thing to do when the process ends before main() returns: a library call to exit() (Qt
// ends the process so when the display connection breaks) or a fatal message. It runs at most
// once, and never after main() has cleared it.
#pragma once

#include <functional>

namespace cantiva {

void setLastResort(std::function<void()> action);
void clearLastResort();
void runLastResort();

} // namespace cantiva
