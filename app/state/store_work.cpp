// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/state/store_work.hpp"

#include <sys/resource.h>
#include <unistd.h>

namespace cantiva {

namespace {
// The calling thread (and the threads it starts) runs only when the window's threads let it.
void yieldToTheWindow() {
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
}
} // namespace

StoreWork::~StoreWork() {
    if (thread_.joinable())
        thread_.join();
}

void StoreWork::start(std::function<Result()> job, QObject* receiver, std::function<void()> done) {
    std::packaged_task<Result()> task([job = std::move(job), receiver, done = std::move(done)] {
        yieldToTheWindow();
        Result result = job();
        QMetaObject::invokeMethod(receiver, done, Qt::QueuedConnection);
        return result;
    });
    result_ = task.get_future();
    thread_ = std::thread(std::move(task));
}

StoreWork::Result StoreWork::join() {
    if (!running())
        return std::nullopt;
    thread_.join();
    return result_.get();
}

} // namespace cantiva
