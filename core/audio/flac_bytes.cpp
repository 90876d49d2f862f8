// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/audio/flac_bytes.hpp"

#include <cstring>

namespace cantiva::audio {

std::optional<std::int64_t> flacBlockFrames(const unsigned char* bytes, std::size_t size) {
    // Sync code (14 bits of 1…10), a reserved 0 bit and the blocking strategy.
    if (size < 6 || bytes[0] != 0xFF || (bytes[1] & 0xFE) != 0xF8)
        return std::nullopt;
    const int sizeCode = bytes[2] >> 4;
    if (sizeCode == 1)
        return 192;
    if (sizeCode >= 2 && sizeCode <= 5)
        return std::int64_t{576} << (sizeCode - 2);
    if (sizeCode >= 8)
        return std::int64_t{256} << (sizeCode - 8);
    if (sizeCode != 6 && sizeCode != 7)
        return std::nullopt;
    // The size follows the block's number, coded as UTF-8 is (1 to 7 bytes).
    const unsigned char lead = bytes[4];
    std::size_t numberBytes = 1;
    if (lead >= 0x80) {
        numberBytes = 0;
        for (unsigned char bit = 0x80; (lead & bit) != 0; bit >>= 1)
            ++numberBytes;
        if (numberBytes < 2 || numberBytes > 7)
            return std::nullopt;
    }
    const std::size_t at = 4 + numberBytes;
    if (sizeCode == 6)
        return at < size ? std::optional<std::int64_t>(bytes[at] + 1) : std::nullopt;
    return at + 1 < size ? std::optional<std::int64_t>((bytes[at] << 8 | bytes[at + 1]) + 1) : std::nullopt;
}

bool setFlacTotalFrames(unsigned char* head, std::int64_t frames) {
    // "fLaC", then STREAMINFO (type 0) of 34 bytes, which always comes first.
    if (std::memcmp(head, "fLaC", 4) != 0 || (head[4] & 0x7F) != 0 || head[7] != 34)
        return false;
    if (frames < 0 || frames >= (std::int64_t{1} << 36))
        return false;
    // 36 bits: the low 4 bits of byte 21 and bytes 22-25, after the rate, channels and bit depth.
    head[21] = static_cast<unsigned char>((head[21] & 0xF0) | ((frames >> 32) & 0x0F));
    for (int i = 0; i < 4; ++i)
        head[22 + i] = static_cast<unsigned char>((frames >> (8 * (3 - i))) & 0xFF);
    return true;
}

} // namespace cantiva::audio
