// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fitting the main window to its monitor: 80 % of the monitor's full size, centred.
#pragma once

#include <cstdint>

namespace cantiva {

struct MonitorRect {
    std::int64_t x = 0, y = 0;           // top-left corner on the desktop, physical pixels
    std::uint32_t width = 0, height = 0; // full size (taskbar included), physical pixels
};

struct WindowPlacement {
    std::uint32_t width = 0, height = 0; // client area, physical pixels
    std::int64_t x = 0, y = 0;           // outer (frame) position, physical pixels
};

WindowPlacement fitToMonitor(const MonitorRect& monitor);

} // namespace cantiva
