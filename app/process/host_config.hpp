// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The host configuration, fixed at build time and built once at start on its own thread.
#pragma once

#include <QString>
#include <optional>

#include "cantiva_version.hpp"

namespace cantiva {

struct HostConfig {
    QString identifier = QString::fromLatin1(kAppId);
    QString productName = QStringLiteral("Cantiva");
    QString version = QString::fromLatin1(kVersion);
    QString windowLabel = QStringLiteral("main");
    QString windowTitle = QStringLiteral("Cantiva");
};

// Builds the configuration on a thread with an 8 MiB stack and waits for it. On failure returns
// nullopt and sets `fatal` to the text to print before exiting with status 101.
std::optional<HostConfig> buildHostConfig(QString& fatal);

} // namespace cantiva
