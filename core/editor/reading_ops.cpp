// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/editor/reading_ops.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "core/editor/char_keys.hpp"
#include "core/library/library_ops.hpp"
#include "core/readings/reading_table.hpp"
#include "core/text/trim.hpp"
#include "core/text/utf8.hpp"

namespace cantiva {

namespace {

// Builds the rows of the readings dialog from a song's lyrics and writes the chosen syllables back
// as marks. Both row functions feed characters through one RowBuilder, which drops what
// takesReading rejects and preselects a syllable the character already carries. applyReadings
// turns such rows into new marks, while deleteReadingsBySelection removes the marks that
// overlappingReadings finds. Both changes go through updateActiveSong, and libraryChanged is set
// only after that call.
bool isPunctuation(char32_t ch) {
    if (ch < 0x80)
        return (ch >= 0x21 && ch <= 0x2F) || (ch >= 0x3A && ch <= 0x40) || (ch >= 0x5B && ch <= 0x60) ||
               (ch >= 0x7B && ch <= 0x7E);
    // The ranges leave out fullwidth digits and letters, so U+FF11 (fullwidth 1) can still get a
    // row, while U+FF01 (fullwidth exclamation mark) cannot.
    return (ch >= 0xA1 && ch <= 0xBF && ch != 0xAA && ch != 0xB2 && ch != 0xB3 && ch != 0xB5 && ch != 0xB9 &&
            ch != 0xBA && ch != 0xBC && ch != 0xBD && ch != 0xBE) ||
           ch == 0xD7 || ch == 0xF7 || (ch >= 0x2000 && ch <= 0x206F) || (ch >= 0x3000 && ch <= 0x303F) ||
           (ch >= 0xFE10 && ch <= 0xFE1F) || (ch >= 0xFE30 && ch <= 0xFE6F) ||
           (ch >= 0xFF01 && ch <= 0xFF0F) || (ch >= 0xFF1A && ch <= 0xFF20) ||
           (ch >= 0xFF3B && ch <= 0xFF40) || (ch >= 0xFF5B && ch <= 0xFF65);
}

std::vector<std::string_view> candidatesFor(char32_t ch, ReadingKind kind) {
    return kind == ReadingKind::Pinyin ? mandarinReadings(ch) : cantoneseReadings(ch);
}

// The text of the reading of that kind each character carries (the last one, as drawn last).
std::unordered_map<CharKey, std::string_view> carriedReadings(const Song& song, ReadingKind kind) {
    // The views point into the song's annotation texts, so the song must outlive this map and the
    // RowBuilder that holds it.
    std::unordered_map<CharKey, std::string_view> out;
    // readingKindOf gives a kind only for marks with exactly one key, so front() has an element
    // wherever it is reached.
    for (const auto& a : song.annotations)
        if (readingKindOf(a) == kind)
            out[a.keys.front()] = a.text;
    return out;
}

struct RowBuilder {
    const std::unordered_map<CharKey, std::string_view> carried;
    ReadingKind kind;
    std::vector<ReadingRow> rows;

    void add(CharKey key, std::size_t line, std::string_view character) {
        // A key that names no character arrives here as empty text, decodes to zero code points
        // and gets no row.
        const std::u32string decoded = text::decodeWtf8(character);
        if (decoded.size() != 1 || !takesReading(decoded.front()))
            return;
        // Pick 0 stands unless the carried text is among the candidates: with candidates {a, b}
        // and b carried, picked becomes 1. Without candidates it stays 0, which applyReadings
        // treats as out of range.
        ReadingRow row{std::move(key), line, std::string(character), candidatesFor(decoded.front(), kind), 0};
        if (const auto it = carried.find(row.key); it != carried.end()) {
            const auto at = std::find(row.candidates.begin(), row.candidates.end(), it->second);
            if (at != row.candidates.end())
                row.picked = std::size_t(at - row.candidates.begin());
        }
        rows.push_back(std::move(row));
    }
};

} // namespace

bool takesReading(char32_t ch) {
    return !text::isTrimmedBlank(ch) && !isPunctuation(ch) && ch >= 0x20 && ch != 0x7F;
}

std::vector<ReadingRow> readingRows(const Song& song, const std::vector<CharKey>& keys, ReadingKind kind) {
    const auto lines = lyricsLines(song.lyrics);
    RowBuilder builder{carriedReadings(song, kind), kind, {}};
    for (const auto& key : sortCharKeys(keys)) {
        // A NaN line fails the >= test and becomes 0, because converting NaN or a negative double
        // to size_t is undefined.
        const auto line = parseCharKey(key).line;
        builder.add(key, line >= 0 ? std::size_t(line) : 0, charAtKey(key, lines));
    }
    return std::move(builder.rows);
}

std::vector<ReadingRow> songReadingRows(const Song& song, ReadingKind kind) {
    const auto lines = lyricsLines(song.lyrics);
    RowBuilder builder{carriedReadings(song, kind), kind, {}};
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const auto chars = lineChars(lines[l]);
        for (std::size_t c = 0; c < chars.size(); ++c)
            builder.add(makeCharKey(l, c), l, chars[c]);
    }
    return std::move(builder.rows);
}

EditorStep applyReadings(LibraryState library, const std::vector<ReadingRow>& rows, ReadingKind kind,
                         const Clock& clock) {
    EditorStep step{std::move(library), clearSelection(), {}, false, std::nullopt};
    std::vector<Annotation> added;
    std::unordered_set<CharKey> keys;
    for (const auto& row : rows) {
        // The key is recorded only once the pick is in range, so a row without candidates neither
        // claims its key nor gets the character's old reading erased. Of two usable rows with the
        // same key, the first wins.
        if (row.picked >= row.candidates.size() || !keys.insert(row.key).second)
            continue;
        added.push_back(
            makeReadingMark(makeId(clock), row.key, std::string(row.candidates[row.picked]), kind));
    }
    if (added.empty() || step.library.songs.empty())
        return step;
    step.library = updateActiveSong(
        std::move(step.library),
        [&](Song song) {
            // Old readings go before the new ones are appended; in the other order the new marks
            // would match this test and vanish too. Readings of the other kind stay.
            std::erase_if(song.annotations, [&](const Annotation& a) {
                return readingKindOf(a) == kind && keys.count(a.keys.front()) != 0;
            });
            song.annotations.insert(song.annotations.end(), added.begin(), added.end());
            return song;
        },
        clock.nowMs());
    step.libraryChanged = true;
    return step;
}

std::vector<Annotation> overlappingReadings(const LibraryState& library, const Selection& selection) {
    std::vector<Annotation> out;
    if (library.songs.empty() || selection.empty())
        return out;
    const std::unordered_set<CharKey> picked(selection.selectedKeys.begin(), selection.selectedKeys.end());
    for (const auto& a : activeSong(library).annotations)
        if (readingKindOf(a) && picked.count(a.keys.front()) != 0)
            out.push_back(a);
    return out;
}

EditorStep deleteReadingsBySelection(LibraryState library, Selection selection, std::int64_t now) {
    // Must run before library and selection are moved into the step.
    const auto doomed = overlappingReadings(library, selection);
    EditorStep step{std::move(library), std::move(selection), {}, false, std::nullopt};
    if (doomed.empty())
        return step;
    const std::unordered_set<CharKey> keys(step.selection.selectedKeys.begin(),
                                           step.selection.selectedKeys.end());
    step.library = updateActiveSong(
        std::move(step.library),
        [&](Song song) {
            std::erase_if(song.annotations, [&](const Annotation& a) {
                return readingKindOf(a) && keys.count(a.keys.front()) != 0;
            });
            return song;
        },
        now);
    step.libraryChanged = true;
    step.selection = clearSelection();
    return step;
}

} // namespace cantiva
