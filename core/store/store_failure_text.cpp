// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/store_failure_text.hpp"

#include <cerrno>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace cantiva {

namespace {

// Case-sensitive, so the phrases must be spelled just as SQLite or the system words them.
bool mentions(std::string_view cause, std::string_view what) {
    return cause.find(what) != std::string_view::npos;
}

// Whether new files cannot be made beside the store (the write-ahead log and its index need them).
bool folderTakesNoWrites(const std::filesystem::path& storeFile) {
#ifndef _WIN32
    // A bare file name has no parent path; its folder is the current one.
    const std::filesystem::path folder = storeFile.has_parent_path() ? storeFile.parent_path() : ".";
    // errno is read only after access() has failed. A missing folder (ENOENT) does not count as
    // read-only.
    return ::access(folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
#else
    (void)storeFile;
    return false;
#endif
}

} // namespace

// The first match wins, so order matters: a lock or a full disk is reported even in a read-only
// folder, while the folder check precedes the SQLite wordings that such a folder can also cause,
// such as "unable to open database file".
std::string storeFailureText(std::string_view cause, const std::filesystem::path& storeFile) {
    const char* what = nullptr;
    if (mentions(cause, "is locked") || mentions(cause, "database is busy"))
        what = "歌曲库正被其他程序占用";
    else if (mentions(cause, "disk is full") || mentions(cause, "No space left"))
        what = "磁盘已满";
    else if (folderTakesNoWrites(storeFile))
        what = "歌曲库所在的文件夹是只读的";
    else if (mentions(cause, "readonly database") || mentions(cause, "Read-only file system"))
        what = "歌曲库文件是只读的";
    else if (mentions(cause, "not a database") || mentions(cause, "malformed"))
        what = "歌曲库文件已损坏";
    else if (mentions(cause, "Permission denied") || mentions(cause, "access permission denied"))
        what = "没有读写歌曲库的权限";
    else if (mentions(cause, "disk I/O error"))
        what = "读写磁盘出错";
    else if (mentions(cause, "unable to open database file"))
        what = "无法打开歌曲库文件";
    else
        what = "歌曲库出错";
    std::string text = what;
    // An empty cause leaves the bare sentence, without empty brackets.
    if (!cause.empty())
        text.append("（").append(cause).append("）");
    return text;
}

} // namespace cantiva
