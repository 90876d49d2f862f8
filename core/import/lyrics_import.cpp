// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/import/lyrics_import.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/import/lrc_lyrics.hpp"
#include "core/songs/song_ops.hpp"
#include "core/text/one_line_name.hpp"
#include "core/text/trim.hpp"

namespace cantiva::import {

namespace {

FileImport refused(std::string fileName, std::string_view reason) {
    return {std::move(fileName), std::nullopt, std::string(reason)};
}

// Takes the name through u8string so that it is UTF-8 whatever the platform's native path
// encoding; the copy only turns char8_t units into char.
std::string fileNameOf(const std::filesystem::path& file) {
    const std::u8string name = file.filename().u8string();
    return std::string(name.begin(), name.end());
}

// Cuts at the last dot only: "a.b.txt" gives "a.b". A name with no dot, or whose only dot comes
// first (".lrc"), stays whole, so it does not become empty.
std::string withoutExtension(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? fileName : fileName.substr(0, dot));
}

} // namespace

std::string normalizeLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
        } else {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        }
    }
    // The trailing blank lines go, with the break before them; the last line keeps its own spaces.
    for (;;) {
        // For "a\n \n" the empty last line goes first, then the line holding a space, which leaves
        // "a".
        const std::size_t lastBreak = out.rfind('\n');
        const std::size_t lastLine = lastBreak == std::string::npos ? 0 : lastBreak + 1;
        if (!text::isBlank(std::string_view(out).substr(lastLine)))
            break;
        out.resize(lastBreak == std::string::npos ? 0 : lastBreak);
        // Blank throughout: the text is now empty and no break is left to cut at, so the loop has
        // to end here.
        if (lastBreak == std::string::npos)
            break;
    }
    return out;
}

FileImport importLyrics(std::string_view fileName, std::string_view bytes, const LegacyDecoder& legacy) {
    if (bytes.size() > kMaxFileBytes)
        return refused(std::string(fileName), kTooLargeReason);
    DecodedText decoded = decodeLyricsBytes(bytes, legacy);
    if (!decoded.text)
        return refused(std::string(fileName), decoded.refusal);
    std::string text = normalizeLineBreaks(*decoded.text);
    std::string name;
    LineTimes lineTimes;
    if (auto lrc = parseLrc(text)) {
        name = text::oneLineName(lrc->title);
        text = normalizeLineBreaks(lrc->lyrics);
        // The trailing blank lines went, and their times with them.
        lineTimes = std::move(lrc->lineTimes);
        lineTimes.resize(std::min(lineTimes.size(),
                                  static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1));
        if (std::none_of(lineTimes.begin(), lineTimes.end(), [](const auto& t) { return t.has_value(); }))
            lineTimes.clear();
    }
    if (name.empty())
        name = text::oneLineName(withoutExtension(fileName));
    if (name.empty())
        name = songs::kUntitledSongName;
    return {
        std::string(fileName), ImportedLyrics{std::move(name), std::move(text), std::move(lineTimes)}, {}};
}

FileImport importLyricsFile(const std::filesystem::path& file, const LegacyDecoder& legacy) {
    std::string fileName = fileNameOf(file);
    std::error_code error;
    // The error_code overloads report failure without throwing; a missing file or a directory
    // gives false here and is refused.
    if (!std::filesystem::is_regular_file(file, error))
        return refused(std::move(fileName), kUnreadableReason);
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return refused(std::move(fileName), kUnreadableReason);
    if (size > kMaxFileBytes)
        return refused(std::move(fileName), kTooLargeReason);
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return refused(std::move(fileName), kUnreadableReason);
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(size) + 1); // one more: a file that grew is still seen
    // Asking for a byte more than the size makes a normal read stop at end of file, which sets
    // failbit; hence bad() is tested below, not the stream itself, and gcount gives the real
    // length.
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad())
        return refused(std::move(fileName), kUnreadableReason);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    // The size is checked again in there: a file of 1048576 bytes that has grown arrives as
    // 1048577 and is refused.
    return importLyrics(fileName, bytes, legacy);
}

std::string refusalText(const FileImport& refused) {
    return "无法导入《" + refused.fileName + "》：" + refused.refusal;
}

std::optional<LibraryState> addImportedSongs(LibraryState state, const Clock& clock,
                                             const std::vector<ImportedLyrics>& lyrics) {
    if (lyrics.empty())
        return std::nullopt;
    // Each song goes to the front: the last file first, so the first ends up first and active.
    for (auto it = lyrics.rbegin(); it != lyrics.rend(); ++it) {
        const std::string_view name = text::isBlank(it->name) ? songs::kUntitledSongName : it->name;
        state = *songs::addSong(std::move(state), clock, name, it->lyrics); // a name is never blank here
        if (!it->lineTimes.empty())
            state.songs.edit(0).lineTimes = it->lineTimes;
    }
    return state;
}

} // namespace cantiva::import
