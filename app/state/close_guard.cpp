// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/state/close_guard.hpp"

#include <QEvent>

#include "app/dialogs/dialog_service.hpp"
#include "app/state/app_state.hpp"

namespace cantiva {

CloseGuard::CloseGuard(QWindow* window, AppState& state, DialogService& dialogs)
    : window_(window), state_(state), dialogs_(dialogs) {
    window->installEventFilter(this);
}

bool CloseGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Close || watched != window_ || letGo_)
        return false;
    if (asking_) {
        event->ignore();
        return true;
    }
    QString error;
    if (state_.storeKeeper().flushBeforeClose(&error))
        return false;
    event->ignore();
    ask(error);
    return true;
}

void CloseGuard::ask(const QString& error) {
    asking_ = true;
    // The answer is the label's index: 0 retries, 1 quits, and any other value leaves the window
    // open.
    dialogs_.askChoice(QStringLiteral("歌曲库还有未保存的修改：") + error,
                       {QStringLiteral("重试"), QStringLiteral("仍然退出")}, [this](int choice) {
                           // Cleared before close(), whose new Close event comes back through
                           // eventFilter and would otherwise be refused.
                           asking_ = false;
                           if (choice == 1)
                               quitKeepingACopy();
                           else if (choice == 0 && window_)
                               window_->close(); // tries the write again
                       });
}

void CloseGuard::quitKeepingACopy() {
    QString error;
    const auto file = state_.storeKeeper().keepUnsavedCopy(&error);
    const QString text = file ? QStringLiteral("未保存的修改已另存为：") + *file
                              : QStringLiteral("未保存的修改无法另存：") + error;
    asking_ = true;
    dialogs_.askChoice(text, {QStringLiteral("确定")}, [this](int) {
        asking_ = false;
        letGo_ = true;
        if (window_)
            window_->close();
    });
}

} // namespace cantiva
