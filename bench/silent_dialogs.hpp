// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A dialog service for benchmarks: messages go nowhere and every save dialog and choice is cancelled.
#pragma once

#include "app/dialogs/dialog_service.hpp"

namespace cantiva {

class SilentDialogs final : public DialogService {
public:
    void showMessage(const QString&) override {}
    void requestSaveFile(const QString&, const QString&, const QList<FileFilter>&,
                         std::function<void(std::optional<QString>)> done) override {
        done(std::nullopt);
    }
    void askChoice(const QString&, const QStringList&, std::function<void(int)> done) override { done(-1); }
};

} // namespace cantiva
