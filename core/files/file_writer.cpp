// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/files/file_writer.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#define CANTIVA_GETPID _getpid
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define CANTIVA_GETPID getpid
#endif

namespace cantiva {

std::string systemErrorText(int code) {
    return std::system_category().message(code) + " (os error " + std::to_string(code) + ")";
}

namespace {

namespace fs = std::filesystem;

// A short name beside the destination that no file has yet: "." + "~" + hex digits, never longer
// than the destination's own name (at least 4 characters), so any name the file system accepts
// for the file also fits its temporary file.
fs::path tempNameFor(const fs::path& target, unsigned attempt) {
    static std::atomic<std::uint64_t> counter{0};
    const std::size_t length = std::max<std::size_t>(target.filename().native().size(), 4);
    const std::size_t digits = std::min<std::size_t>(length - 2, 16);
    std::uint64_t seed = (static_cast<std::uint64_t>(CANTIVA_GETPID()) << 24) ^
                         (counter++ * 0x9e3779b97f4a7c15ULL) ^ (static_cast<std::uint64_t>(attempt) << 40);
    std::string name = ".~";
    for (std::size_t i = 0; i < digits; ++i, seed = seed * 6364136223846793005ULL + 1442695040888963407ULL)
        name.push_back("0123456789abcdef"[(seed >> 60) & 0xF]);
    return name;
}

#ifndef _WIN32
// Opens `path` with `flags`, writes everything (interrupted writes are repeated) and flushes it to
// disk. `mode` (when set) becomes the file's permission bits. Returns 0 or an errno.
int writeFileFully(const fs::path& path, int flags, const std::uint8_t* data, std::size_t size,
                   std::optional<mode_t> mode = std::nullopt) {
    const int fd = ::open(path.c_str(), flags | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    const auto failed = [fd] {
        const int err = errno;
        ::close(fd);
        return err;
    };
    if (mode && ::fchmod(fd, *mode) != 0)
        return failed();
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failed();
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0)
        return failed();
    return ::close(fd) == 0 ? 0 : errno;
}

int writeNewFile(const fs::path& path, const std::uint8_t* data, std::size_t size,
                 std::optional<mode_t> mode) {
    return writeFileFully(path, O_CREAT | O_EXCL, data, size, mode);
}

// `followLinks` false: a link put in the file's place meanwhile is refused, never written through.
int writeInPlace(const fs::path& path, const std::uint8_t* data, std::size_t size, bool followLinks) {
    return writeFileFully(path, O_CREAT | O_TRUNC | (followLinks ? 0 : O_NOFOLLOW), data, size);
}

// Whether an existing file may be opened for writing, as the in-place write would (nothing is
// changed): 0 with its permission bits, ENOENT when there is no file, or another errno.
int probeExisting(const fs::path& path, std::optional<mode_t>& mode) {
    // Never waits for a reader of a pipe, never becomes the controlling terminal.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        mode = st.st_mode & 07777;
    ::close(fd);
    return 0;
}
#else
int writeFileFully(const fs::path& path, const wchar_t* openMode, const std::uint8_t* data,
                   std::size_t size) {
    FILE* f = _wfopen(path.c_str(), openMode);
    if (!f)
        return errno;
    const bool ok = std::fwrite(data, 1, size, f) == size && std::fflush(f) == 0;
    const int err = ok ? 0 : errno;
    std::fclose(f);
    return err;
}

int writeNewFile(const fs::path& path, const std::uint8_t* data, std::size_t size, std::optional<int>) {
    return writeFileFully(path, L"wbx", data, size);
}

int writeInPlace(const fs::path& path, const std::uint8_t* data, std::size_t size, bool) {
    return writeFileFully(path, L"wb", data, size);
}

int probeExisting(const fs::path& path, std::optional<int>&) {
    FILE* f = _wfopen(path.c_str(), L"r+b");
    if (!f)
        return errno;
    std::fclose(f);
    return 0;
}
#endif

// Follows symbolic links to the file they finally name (which need not exist yet), as opening
// the path would. Returns 0 or an errno.
int resolveLinks(fs::path& path) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec)))
            return 0; // not a link, or nothing there: the writes tell what is wrong
        const fs::path next = fs::read_symlink(path, ec);
        if (ec)
            return ec.value();
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return ELOOP;
}

std::string writeError(std::string_view format, int err) {
    return "保存 " + std::string(format) + " 失败: " + systemErrorText(err);
}

} // namespace

std::optional<std::string> saveFileBytes(const std::string& filePath, std::span<const std::uint8_t> bytes,
                                         std::string_view format, LinkPolicy links) {
    const std::string failed = "保存 " + std::string(format) + " 失败: ";
    // The system calls end the path at a NUL: the rename would replace some other file.
    if (filePath.find('\0') != std::string::npos)
        return failed + "文件名含有空字符 (NUL)";
    const fs::path given(filePath);
    const fs::path parent = given.parent_path();
    if (!parent.empty() && parent != given.root_path()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec)
            return "创建目录失败: " + systemErrorText(ec.value());
    }

    // The file goes where opening the path for writing would put it: through links, and only
    // into a file that may be written.
    fs::path target = given;
    std::error_code statError;
    if (links == LinkPolicy::Refuse) {
        if (fs::is_symlink(fs::symlink_status(given, statError)))
            return "不会覆盖链接：" + filePath;
    } else if (const int err = resolveLinks(target)) {
        return writeError(format, err);
    }
    // A device or a pipe is never replaced by a file of its name (a folder fails as it always has).
    if (const auto status = fs::status(target, statError);
        fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status))
        return failed + target.string() + " 不是普通文件";
#ifndef _WIN32
    std::optional<mode_t> mode;
#else
    std::optional<int> mode;
#endif
    if (const int err = probeExisting(target, mode); err != 0 && err != ENOENT)
        return writeError(format, err);

    // Write beside the destination and rename over it, so a failure never empties an old file.
    // Where the folder takes no new file (or no rename over a file of another user), the file
    // itself is written.
    const fs::path parentOfTarget = target.parent_path();
    const fs::path folder = parentOfTarget.empty() ? fs::path(".") : parentOfTarget;
    const auto folderRefuses = [](int err) { return err == EACCES || err == EPERM; };
    fs::path temp;
    int err = EEXIST;
    for (unsigned attempt = 0; err == EEXIST && attempt < 64; ++attempt) {
        temp = folder / tempNameFor(target, attempt);
        err = writeNewFile(temp, bytes.data(), bytes.size(), mode);
    }
    if (err != 0) {
        std::error_code ignored;
        if (err != EEXIST) // otherwise the name is another file's
            fs::remove(temp, ignored);
        if (folderRefuses(err))
            err = writeInPlace(target, bytes.data(), bytes.size(), links == LinkPolicy::Follow);
        return err == 0 ? std::nullopt : std::optional(writeError(format, err));
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        if (!folderRefuses(ec.value()))
            return writeError(format, ec.value());
        const int inPlace = writeInPlace(target, bytes.data(), bytes.size(), links == LinkPolicy::Follow);
        return inPlace == 0 ? std::nullopt : std::optional(writeError(format, inPlace));
    }
    return std::nullopt;
}

} // namespace cantiva
