// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Logging categories of the app and the tools. Warnings are printed; debug and info lines only
// when asked for, e.g. QT_LOGGING_RULES="cantiva.*.debug=true". Lines the user must see (the
// tools' output and errors, fatal start-up texts) are printed directly, not logged.
#pragma once

#include <QLoggingCategory>

namespace cantiva {

Q_DECLARE_LOGGING_CATEGORY(lcStore)  // cantiva.store: reading and writing the library store
Q_DECLARE_LOGGING_CATEGORY(lcExport) // cantiva.export: posters written as PNG, PDF or on paper
Q_DECLARE_LOGGING_CATEGORY(lcAudio)  // cantiva.audio: the practice recording and the sound device
// cantiva.startup: when the first frame was shown, on the monotonic clock (for start-up benchmarks)
Q_DECLARE_LOGGING_CATEGORY(lcStartup)

} // namespace cantiva
