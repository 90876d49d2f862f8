// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What went wrong with the library store, told in the user's words: the store's own cause (an
// SQLite message, a system error) stays after it as the detail.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace cantiva {

// "歌曲库正被其他程序占用（database is locked）", "磁盘已满（…）", "歌曲库所在的文件夹是只读的（…）", …
// `storeFile` tells a folder that takes no writes from other causes SQLite words alike.
std::string storeFailureText(std::string_view cause, const std::filesystem::path& storeFile);

} // namespace cantiva
