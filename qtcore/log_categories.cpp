// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qtcore/log_categories.hpp"

namespace cantiva {

Q_LOGGING_CATEGORY(lcStore, "cantiva.store", QtWarningMsg)
Q_LOGGING_CATEGORY(lcExport, "cantiva.export", QtWarningMsg)
Q_LOGGING_CATEGORY(lcAudio, "cantiva.audio", QtWarningMsg)
Q_LOGGING_CATEGORY(lcStartup, "cantiva.startup", QtWarningMsg)

} // namespace cantiva
