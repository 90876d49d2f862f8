// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/process/termination_signals.hpp"

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace cantiva {

#ifndef _WIN32
namespace {

// Turns termination signals into a Qt signal by way of a socket pair. The handler writes the
// signal's number as one byte, the notifier wakes the event loop, and readPending() emits it
// there, outside the handler's narrow limits.
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int g_sockets[2] = {-1, -1}; // [0] written by the handler, [1] read by the loop

void onSignal(int number) {
    // The handler can interrupt code that is about to check errno, so write() must not change it.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(g_sockets[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    // The pair outlives the object, and a later instance reuses it. Being non-blocking, a full
    // buffer cannot hang the handler.
    if (g_sockets[0] < 0 &&
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_sockets) != 0)
        return; // the signals keep their default action
    notifier_ = std::make_unique<QSocketNotifier>(g_sockets[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::readPending);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Installed last, so the handler finds the socket open.
    for (const int number : kSignals)
        ::sigaction(number, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    // With no reader left, a caught signal would go unnoticed.
    for (const int number : kSignals)
        ::sigaction(number, &action, nullptr);
}

void TerminationSignals::readPending() {
    unsigned char byte = 0;
    // Ends when the emptied socket makes read() return -1.
    while (::read(g_sockets[1], &byte, 1) == 1)
        emit received(byte);
}
#else
TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {}
TerminationSignals::~TerminationSignals() = default;
void TerminationSignals::readPending() {}
#endif

} // namespace cantiva
