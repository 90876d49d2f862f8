// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// DialogService on Qt Widgets: QMessageBox and QFileDialog opened window-modal with open().
#pragma once

#include <QPointer>
#include <QWindow>

#include "app/dialogs/dialog_service.hpp"

namespace cantiva {

class QtDialogService final : public DialogService {
public:
    static constexpr int kMessageMinimumWidth = 320; // of a box's content, so its caption shows whole

    void setOwner(QWindow* window) { owner_ = window; }
    void showMessage(const QString& text) override;
    void requestSaveFile(const QString& title, const QString& defaultName, const QList<FileFilter>& filters,
                         std::function<void(std::optional<QString>)> done) override;
    void requestOpenFiles(const QString& title, const QList<FileFilter>& filters,
                          std::function<void(QStringList)> done) override;
    void askChoice(const QString& text, const QStringList& buttons, std::function<void(int)> done) override;
    void requestPrint(QPrinter& printer, std::function<void(bool)> done) override;

private:
    QPointer<QWindow> owner_;
};

} // namespace cantiva
