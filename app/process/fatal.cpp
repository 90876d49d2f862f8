// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/process/fatal.hpp"

#include "app/process/last_resort.hpp"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace cantiva {

void fatalExit(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(101);
}

namespace {
QtMessageHandler g_previous = nullptr;

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        runLastResort(); // e.g. the unsaved library kept before the process goes
        fatalExit(QStringLiteral("error while running cantiva application: ") + message);
    }
    if (g_previous)
        g_previous(type, context, message);
}
} // namespace

void installFatalMessageHandler() {
    g_previous = qInstallMessageHandler(handler);
}

} // namespace cantiva
