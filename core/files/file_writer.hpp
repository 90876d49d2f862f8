// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one writer of exported files (pictures, PDFs): bytes written to a path as opening it for
// writing would (through links unless refused, never over a file that may not be written), but
// replaced atomically wherever the folder allows a new file, so a failure never empties an old one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cantiva {

// What a symbolic link at the path means: the file it names (as opening the path would), or a
// refusal ("不会覆盖链接：<path>") where files are written by name into a folder and must stay in it.
enum class LinkPolicy { Follow, Refuse };

// Writes `bytes` to the path, creating missing folders. Returns nullopt on success, or the error
// text, which names the format: "创建目录失败: …", "保存 <format> 失败: …". A path holding a NUL is
// refused, never cut short; so is a device or a pipe in the file's place.
std::optional<std::string> saveFileBytes(const std::string& filePath, std::span<const std::uint8_t> bytes,
                                         std::string_view format, LinkPolicy links = LinkPolicy::Follow);

// "<system message> (os error N)"
std::string systemErrorText(int code);

} // namespace cantiva
