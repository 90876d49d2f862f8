// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the take writer reads from the FLAC bytes libsndfile hands it, which libsndfile does not
// tell: how many frames an encoded block holds, and where the header keeps the stream's frame
// count, which a take cut short never gets written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace cantiva::audio {

// Bytes from the start of the file through the stream's frame count in its STREAMINFO block.
inline constexpr std::size_t kFlacHeadBytes = 26;

// The frames of the FLAC block whose header starts `bytes`; nullopt when they start no block
// (the stream's marker and metadata).
std::optional<std::int64_t> flacBlockFrames(const unsigned char* bytes, std::size_t size);

// Sets the frame count in the first kFlacHeadBytes of a FLAC file. False when they are not the
// start of one.
bool setFlacTotalFrames(unsigned char* head, std::int64_t frames);

} // namespace cantiva::audio
