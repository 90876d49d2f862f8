// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/process/host_config.hpp"

#include <QFile>

#include "core/commands/save_png.hpp"

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace cantiva {

namespace {

// Makes the host configuration on a short-lived thread with a larger stack while the caller blocks
// until it ends. A Job in the caller's frame carries the result back: build() fills either its
// config or its error, and the caller reads it only after the join, so no lock is needed. The
// pthread and the Windows branch differ only in how they start and await the thread.
constexpr std::size_t kConfigStackBytes = 8 * 1024 * 1024;

struct Job {
    std::optional<HostConfig> config;
    QString error;
};

// An empty config is what signals failure; the error text only explains it.
void build(Job& job) {
    HostConfig config;
    // The window icon is part of the configuration: it must be compiled in.
    if (!QFile::exists(QStringLiteral(":/qt/qml/Cantiva/icons/window-32.png"))) {
        job.error = QStringLiteral("the window icon is missing from the program's resources");
        return;
    }
    job.config = config;
}

} // namespace

std::optional<HostConfig> buildHostConfig(QString& fatal) {
    Job job;
#ifndef _WIN32
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, kConfigStackBytes);
    pthread_t thread;
    const int rc = pthread_create(
        &thread, &attr,
        [](void* p) -> void* {
            build(*static_cast<Job*>(p));
            return nullptr;
        },
        &job);
    pthread_attr_destroy(&attr);
    // pthread_create returns the error number itself and does not set errno, so rc goes into the
    // text.
    if (rc != 0) {
        fatal = QStringLiteral("unable to create thread with 8MiB stack: ") +
                QString::fromStdString(systemErrorText(rc));
        return std::nullopt;
    }
    pthread_join(thread, nullptr);
#else
    // Without the reservation flag, Windows would take the size as the memory to commit at once.
    const auto handle = _beginthreadex(
        nullptr, static_cast<unsigned>(kConfigStackBytes),
        [](void* p) -> unsigned {
            build(*static_cast<Job*>(p));
            return 0;
        },
        &job, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (handle == 0) {
        fatal = QStringLiteral("unable to create thread with 8MiB stack: ") +
                QString::fromStdString(systemErrorText(static_cast<int>(GetLastError())));
        return std::nullopt;
    }
    WaitForSingleObject(reinterpret_cast<HANDLE>(handle), INFINITE);
    CloseHandle(reinterpret_cast<HANDLE>(handle));
#endif
    if (!job.config)
        fatal = QStringLiteral("failed to build the application configuration: ") + job.error;
    return job.config;
}

} // namespace cantiva
