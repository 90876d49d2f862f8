// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/state/session_end.hpp"

#include <QCoreApplication>

#include "app/process/last_resort.hpp"
#include "app/state/app_state.hpp"
#include "qtcore/log_categories.hpp"

namespace cantiva {

SessionEnd::SessionEnd(AppState& state) : state_(state) {
    connect(&signals_, &TerminationSignals::received, this, [this](int number) {
        if (!state_.storeKeeper().flushBeforeClose(nullptr))
            keepUnsaved();
        QCoreApplication::exit(128 + number); // the status a shell reports for a signal's end
    });
    // Nothing may be written to the store from inside exit() or a fatal message: the copy only.
    setLastResort([this] {
        if (!state_.storeKeeper().allStored())
            keepUnsaved();
    });
}

SessionEnd::~SessionEnd() {
    clearLastResort();
}

void SessionEnd::keepUnsaved() const {
    QString error;
    if (const auto file = state_.storeKeeper().keepUnsavedCopy(&error))
        qCWarning(lcStore).noquote() << QStringLiteral("未保存的修改已另存为：") + *file;
    else
        qCWarning(lcStore).noquote() << QStringLiteral("未保存的修改无法另存：") + error;
}

} // namespace cantiva
