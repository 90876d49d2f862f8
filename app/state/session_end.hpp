// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The library outlives an end that nobody answers: a termination signal (a logout, Ctrl+C, a
// closed terminal) takes the close path without its box (one last write, else the unsaved copy
// beside the store) and quits; a lost display connection, or any other exit from inside a library,
// keeps the unsaved copy before the process goes. Lives from the window's start to main's return.
#pragma once

#include <QObject>

#include "app/process/termination_signals.hpp"

namespace cantiva {

class AppState;

class SessionEnd : public QObject {
    Q_OBJECT
public:
    explicit SessionEnd(AppState& state);
    ~SessionEnd() override;

private:
    void keepUnsaved() const;
    AppState& state_;
    TerminationSignals signals_;
};

} // namespace cantiva
