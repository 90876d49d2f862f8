// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Store work done on a thread of its own while the window starts, so that the window paints and
// answers meanwhile: reading the whole library after a first look, or the first write after a
// read (converting a store of an earlier form takes a while). While it runs the store is the
// thread's: everything else that uses the store joins it first.
#pragma once

#include <QObject>
#include <functional>
#include <future>
#include <optional>
#include <thread>

#include "core/store/library_store.hpp"

namespace cantiva {

class StoreWork {
public:
    // What the job read: the whole library, or nothing where it only wrote.
    using Result = std::optional<StoreLoad>;

    StoreWork() = default;
    StoreWork(const StoreWork&) = delete;
    StoreWork& operator=(const StoreWork&) = delete;
    ~StoreWork();

    // Runs `job` on the thread, at a lower priority than the window's threads; `done` is then
    // called on the thread of `receiver` (through its event loop).
    void start(std::function<Result()> job, QObject* receiver, std::function<void()> done);
    bool running() const { return result_.valid(); }
    // Waits for the job and the end of its thread (what the thread freed on its way out is free
    // then), and hands over what it read.
    Result join();

private:
    std::thread thread_;
    std::future<Result> result_;
};

} // namespace cantiva
