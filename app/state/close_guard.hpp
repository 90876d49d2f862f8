// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeps the window open while the library holds changes the store has not taken. Closing tries
// one more write; when that fails the user chooses: "重试" (write again) or "仍然退出" (the
// library is kept as a file beside the store, and the box says where, before the window goes).
#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace cantiva {

class AppState;
class DialogService;

class CloseGuard : public QObject {
    Q_OBJECT
public:
    CloseGuard(QWindow* window, AppState& state, DialogService& dialogs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ask(const QString& error);
    void quitKeepingACopy();

    QPointer<QWindow> window_;
    AppState& state_;
    DialogService& dialogs_;
    bool asking_ = false; // a box is open: further close requests wait for its answer
    bool letGo_ = false;  // the user chose to quit: the next close passes
};

} // namespace cantiva
