// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/instance_lock.hpp"

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace cantiva {

// The file is opened, or created, and locked through that open handle; its contents are neither
// read nor written. The InstanceLock owns the handle from the moment it is open, so an early
// return closes it through the destructor. The caller receives the object only once the lock is
// held, and destroying it gives the lock up, leaving the file in place.
InstanceLock::Outcome InstanceLock::acquire(const std::filesystem::path& file,
                                            std::unique_ptr<InstanceLock>& lock, std::string& error) {
    std::error_code ec;
    // The error code is not looked at: without the folder, the open below fails and reports the
    // cause.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    std::unique_ptr<InstanceLock> held(new InstanceLock);
#ifdef _WIN32
    // Sharing lets a second instance open the file too, so that it is turned away by the lock and
    // reported as HeldElsewhere.
    HANDLE h = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error = "cannot open " + file.string() + ": " +
                std::system_category().message(static_cast<int>(GetLastError()));
        return Outcome::Failed;
    }
    // Stored only after the check, as the destructor tests for null, not for INVALID_HANDLE_VALUE.
    held->handle_ = h;
    OVERLAPPED at{};
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD code = GetLastError();
        if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING)
            return Outcome::HeldElsewhere;
        error =
            "cannot lock " + file.string() + ": " + std::system_category().message(static_cast<int>(code));
        return Outcome::Failed;
    }
#else
    // O_CLOEXEC keeps the descriptor out of programs started from here, which would otherwise hold
    // the lock after this process ends.
    held->fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (held->fd_ < 0) {
        error = "cannot open " + file.string() + ": " + std::system_category().message(errno);
        return Outcome::Failed;
    }
    // flock, not fcntl: the lock belongs to this open file, so a second try in the same process
    // is refused as well.
    if (::flock(held->fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return Outcome::HeldElsewhere;
        error = "cannot lock " + file.string() + ": " + std::system_category().message(errno);
        return Outcome::Failed;
    }
#endif
    lock = std::move(held);
    return Outcome::Acquired;
}

InstanceLock::~InstanceLock() {
#ifdef _WIN32
    if (handle_)
        CloseHandle(static_cast<HANDLE>(handle_));
#else
    if (fd_ >= 0)
        ::close(fd_);
#endif
}

} // namespace cantiva
