// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/window/window_fit.hpp"

#include <cmath>

namespace cantiva {

namespace {

std::uint32_t truncateToU32(double v) {
    // Written as a negation so that NaN gives 0 too; converting NaN or an out-of-range double to
    // an integer is undefined.
    if (!(v > 0))
        return 0;
    if (v >= 4294967295.0)
        return 4294967295u;
    return static_cast<std::uint32_t>(v);
}

} // namespace

WindowPlacement fitToMonitor(const MonitorRect& m) {
    WindowPlacement p;
    p.width = truncateToU32(static_cast<double>(m.width) * 0.8);
    p.height = truncateToU32(static_cast<double>(m.height) * 0.8);
    // The fitted size never exceeds the monitor's, so the unsigned subtraction cannot wrap. A
    // width of 1920 gives 1536 and a left margin of 192.
    p.x = m.x + static_cast<std::int64_t>((m.width - p.width) / 2);
    p.y = m.y + static_cast<std::int64_t>((m.height - p.height) / 2);
    return p;
}

} // namespace cantiva
