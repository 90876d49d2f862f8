// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Lyrics files (.txt, .lrc) to songs: the size and text rules, the decoding, line breaks, the
// LRC rules and the name, then one new song per file at the front of the library. Shared by the
// app (dropped or chosen files) and the command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/import/lyrics_decoding.hpp"
#include "core/library/clock.hpp"
#include "core/library/library_state.hpp"
#include "core/library/song_practice.hpp"

namespace cantiva::import {

// Larger files are not lyrics; a file of exactly this size is taken.
inline constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

inline constexpr std::string_view kTooLargeReason = "文件超过 1 MiB";
inline constexpr std::string_view kUnreadableReason = "文件无法读取";

struct ImportedLyrics {
    std::string name;
    std::string lyrics;
    LineTimes lineTimes = {}; // of an LRC file: one per line, null for an untimed one; else empty
};

struct FileImport {
    std::string fileName;                 // the file's name with its extension, as the user sees it
    std::optional<ImportedLyrics> lyrics; // absent when the file is refused
    std::string refusal;                  // why, when it is
};

// The song a file's bytes make: its name is [ti:], else the file name without its extension, as
// one clean line (text/one_line_name.hpp).
FileImport importLyrics(std::string_view fileName, std::string_view bytes, const LegacyDecoder& legacy);
// The same for a file on disk; a file that cannot be read, or is too large, is refused unread.
FileImport importLyricsFile(const std::filesystem::path& file, const LegacyDecoder& legacy);

// Line breaks as LF, without the trailing run of blank lines.
std::string normalizeLineBreaks(std::string_view text);

// "无法导入《name》：reason", as every refusal is told.
std::string refusalText(const FileImport& refused);

// One new song per lyrics at the front of the library, in the order given, the first of them
// active (nullopt when there are none). Made as the add-song dialog makes songs, with the line
// times of the file.
std::optional<LibraryState> addImportedSongs(LibraryState state, const Clock& clock,
                                             const std::vector<ImportedLyrics>& lyrics);

} // namespace cantiva::import
