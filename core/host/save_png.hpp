// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The host's file writer: base64 text (optionally a PNG data URL) decoded and written to a path;
// and the writer under it, for bytes already at hand.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace cantiva {

inline constexpr const char* kPngDataUrlPrefix = "data:image/png;base64,";

// Every occurrence of the data-URL prefix removed when the text starts with it; else unchanged.
std::string stripPngDataUrlPrefix(const std::string& base64Data);

// Returns nullopt on success, or the error text ("Base64 解码失败: …", "创建目录失败: …",
// "保存 PNG 失败: …"). Written as opening the path for writing would (through links, never over a
// file that may not be written), but replaced atomically wherever the folder allows a new file.
std::optional<std::string> save_png_base64(const std::string& filePath, const std::string& base64Data);

// What a symbolic link at the path means: the file it names (as opening the path would), or a
// refusal ("不会覆盖链接：<path>") where files are written by name into a folder and must stay in it.
enum class LinkPolicy { Follow, Refuse };

// Writes `bytes` to the path: missing folders are created, then as save_png_base64. Returns
// nullopt on success, or the error text ("创建目录失败: …", "保存 PNG 失败: …"). A path holding a NUL
// is refused, never cut short; so is a device or a pipe in the file's place.
std::optional<std::string> savePngBytes(const std::string& filePath, std::span<const std::uint8_t> bytes,
                                        LinkPolicy links = LinkPolicy::Follow);

// "<system message> (os error N)"
std::string systemErrorText(int code);

} // namespace cantiva
