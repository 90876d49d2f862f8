// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/commands/save_png.hpp"

#include <variant>

#include "core/commands/base64.hpp"

namespace cantiva {

// Turns base64 text or a PNG data URL into bytes and passes them to the shared file writer.
// save_png_base64 strips the prefix, decodes, then saves; a decoding error returns before the
// writer is called, so the target stays untouched.
std::string stripPngDataUrlPrefix(const std::string& data) {
    const std::string prefix = kPngDataUrlPrefix;
    if (data.compare(0, prefix.size(), prefix) != 0)
        return data;
    std::string out;
    out.reserve(data.size());
    std::size_t pos = 0;
    // The first hit is at 0 and appends nothing; each later one appends the text since the
    // previous prefix, so prefix, "QUJD", prefix, "REVG" becomes "QUJDREVG".
    for (std::size_t hit; (hit = data.find(prefix, pos)) != std::string::npos; pos = hit + prefix.size())
        out.append(data, pos, hit - pos);
    out.append(data, pos, std::string::npos);
    return out;
}

std::optional<std::string> save_png_base64(const std::string& filePath, const std::string& base64Data) {
    const std::string text = stripPngDataUrlPrefix(base64Data);
    auto decoded = decodeBase64Strict(text);
    if (const auto* error = std::get_if<Base64Error>(&decoded))
        return "Base64 解码失败: " + error->message;
    return savePngBytes(filePath, std::get<std::vector<std::uint8_t>>(decoded));
}

std::optional<std::string> savePngBytes(const std::string& filePath, std::span<const std::uint8_t> bytes,
                                        LinkPolicy links) {
    return saveFileBytes(filePath, bytes, "PNG", links);
}

} // namespace cantiva
