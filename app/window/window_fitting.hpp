// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// fit_main_window: the start-up hook that sizes the main window to 80 % of its monitor.
#pragma once

#include <QWindow>

namespace cantiva {

// Applies the fitting to `window` through its screen, in physical pixels. A window without a
// screen keeps its size and place.
void fit_main_window(QWindow& window);

} // namespace cantiva
