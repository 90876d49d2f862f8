// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The host's PNG command: base64 text (optionally a PNG data URL) decoded and written to a path
// through the file writer; and the same for a picture's bytes already at hand.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/files/file_writer.hpp"

namespace cantiva {

inline constexpr const char* kPngDataUrlPrefix = "data:image/png;base64,";

// Every occurrence of the data-URL prefix removed when the text starts with it; else unchanged.
std::string stripPngDataUrlPrefix(const std::string& base64Data);

// Returns nullopt on success, or the error text ("Base64 解码失败: …", "创建目录失败: …",
// "保存 PNG 失败: …"). Written as opening the path for writing would (through links, never over a
// file that may not be written), but replaced atomically wherever the folder allows a new file.
std::optional<std::string> save_png_base64(const std::string& filePath, const std::string& base64Data);

// Writes `bytes` as a PNG picture (saveFileBytes): "保存 PNG 失败: …" when it cannot.
std::optional<std::string> savePngBytes(const std::string& filePath, std::span<const std::uint8_t> bytes,
                                        LinkPolicy links = LinkPolicy::Follow);

} // namespace cantiva
