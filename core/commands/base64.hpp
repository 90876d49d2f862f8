// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Strict standard base64 (RFC 4648 section 4, canonical "=" padding) and its encoder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cantiva {

struct Base64Error {
    std::string message; // "Invalid symbol 58, offset 4." and the like
};

std::variant<std::vector<std::uint8_t>, Base64Error> decodeBase64Strict(std::string_view text);
std::string encodeBase64(const std::uint8_t* data, std::size_t size);
inline std::string encodeBase64(const std::vector<std::uint8_t>& bytes) {
    return encodeBase64(bytes.data(), bytes.size());
}

} // namespace cantiva
