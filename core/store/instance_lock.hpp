// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One running app per data folder: an exclusive lock on a file beside the store, released by the
// operating system when the process ends (so a crash leaves no stale lock).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace cantiva {

class InstanceLock {
public:
    enum class Outcome { Acquired, HeldElsewhere, Failed };

    // Takes the lock without waiting. `lock` is set only with Acquired; `error` only with Failed.
    static Outcome acquire(const std::filesystem::path& file, std::unique_ptr<InstanceLock>& lock,
                           std::string& error);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    InstanceLock() = default;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

} // namespace cantiva
