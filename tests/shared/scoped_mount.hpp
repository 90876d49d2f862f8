// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Mounts for the store's fault tests: a small tmpfs that can be filled, and a read-only view of a
// folder. Mounting needs root; without it a test skips.
#pragma once

#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace cantiva::testing {

class ScopedMount {
public:
    // A tmpfs of `bytes` at `where`.
    static ScopedMount tmpfs(const std::filesystem::path& where, std::size_t bytes) {
        std::filesystem::create_directories(where);
        const std::string options = "size=" + std::to_string(bytes);
        ScopedMount m(where);
        m.ok_ = ::geteuid() == 0 && ::mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()) == 0;
        return m;
    }
    // `source` seen read-only at `where`.
    static ScopedMount readOnlyView(const std::filesystem::path& source, const std::filesystem::path& where) {
        std::filesystem::create_directories(where);
        ScopedMount m(where);
        m.ok_ = ::geteuid() == 0 && ::mount(source.c_str(), where.c_str(), nullptr, MS_BIND, nullptr) == 0;
        if (m.ok_ && ::mount(nullptr, where.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            m.release();
        return m;
    }
    ScopedMount(ScopedMount&& other) noexcept : where_(other.where_), ok_(other.ok_) { other.ok_ = false; }
    ScopedMount(const ScopedMount&) = delete;
    ScopedMount& operator=(const ScopedMount&) = delete;
    ~ScopedMount() { release(); }

    bool ok() const { return ok_; }
    void release() {
        if (ok_)
            ::umount2(where_.c_str(), MNT_DETACH);
        ok_ = false;
    }

private:
    explicit ScopedMount(std::filesystem::path where) : where_(std::move(where)) {}
    std::filesystem::path where_;
    bool ok_ = false;
};

} // namespace cantiva::testing
