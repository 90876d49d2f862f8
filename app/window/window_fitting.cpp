// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window/window_fitting.hpp"

#include <QScreen>
#include <cmath>

#include "core/window/window_fit.hpp"

namespace cantiva {

void fit_main_window(QWindow& window) {
    QScreen* screen = window.screen();
    if (!screen)
        return;
    const qreal dpr = screen->devicePixelRatio();
    const QRect g = screen->geometry(); // origin in desktop coordinates, size in logical pixels
    MonitorRect monitor;
    monitor.x = g.x();
    monitor.y = g.y();
    monitor.width = static_cast<std::uint32_t>(std::lround(g.width() * dpr));
    monitor.height = static_cast<std::uint32_t>(std::lround(g.height() * dpr));
    const WindowPlacement p = fitToMonitor(monitor);
    // Qt sizes windows in logical pixels: convert the physical result back through the ratio.
    window.resize(static_cast<int>(std::lround(p.width / dpr)),
                  static_cast<int>(std::lround(p.height / dpr)));
    window.setFramePosition(QPoint(static_cast<int>(g.x() + std::lround((p.x - monitor.x) / dpr)),
                                   static_cast<int>(g.y() + std::lround((p.y - monitor.y) / dpr))));
}

} // namespace cantiva
