// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, a closed terminal) delivered through the event
// loop: the signal handler only writes the signal's number into a socket pair, and `received` is
// emitted from the loop, where the program may write its library and quit in order.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace cantiva {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received(int signalNumber);

private:
    void readPending();
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace cantiva
