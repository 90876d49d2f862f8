// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The readings dialog's rows (one per character, with its candidate readings) and saving the
// picks as one change of the active song.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor/annotation_ops.hpp"
#include "core/editor/reading_marks.hpp"
#include "core/readings/reading_choices.hpp"

namespace cantiva {

struct ReadingRow {
    CharKey key;
    std::size_t line = 0;
    std::string character;
    // The reading its word gives it (else its most common) first, then by how common they are;
    // empty when none is known.
    std::vector<std::string_view> candidates;
    std::size_t picked = 0; // index into candidates; candidates.size() picks `typed`
    // candidates [0, commonCount) are the common ones, offered before "more"; the picked one may
    // lie beyond them.
    std::size_t commonCount = 0;
    std::string typed; // a reading the user typed (checked and normalised), empty when none
};

// The user's own reading for the row, checked for the kind: picked when it is one, else the
// text that refuses it ("不是有效的拼音" / "不是有效的粤拼") and the row as it was. A reading among
// the candidates picks that candidate.
std::optional<std::string> typeReading(ReadingRow& row, std::string_view typed, ReadingKind kind);

// Spaces and punctuation get no row.
bool takesReading(char32_t ch);

ReadingLanguage readingLanguage(ReadingKind kind);

// Rows for the keys in key order. Each line is read by its words; the pick starts at the reading
// of that kind the character already carries, else at the one its word gives it.
std::vector<ReadingRow> readingRows(const Song& song, const std::vector<CharKey>& keys, ReadingKind kind);
// Rows for every character of the song's lyrics.
std::vector<ReadingRow> songReadingRows(const Song& song, ReadingKind kind);

// Each picked reading replaces a reading of the same kind on that character; rows without
// candidates add nothing. One change of the active song; the selection is cleared.
EditorStep applyReadings(LibraryState library, const std::vector<ReadingRow>& rows, ReadingKind kind,
                         const Clock& clock);

struct SongReadings {
    LibraryState library;
    std::size_t readings = 0; // how many characters were given one
};

// Every character of the song with that id that has a reading gets the one its row starts at (a
// reading of that kind it carries, else its word's), as one change of that song; the active song
// stays the active one. Nothing changes when no character has a reading, or no song has the id.
SongReadings preselectSongReadings(LibraryState library, const std::string& songId, ReadingKind kind,
                                   const Clock& clock);

// Readings of either kind on a selected character.
std::vector<Annotation> overlappingReadings(const LibraryState& library, const Selection& selection);
// Removes those readings (of `only` that kind, when given), then clears the selection; nothing
// changes when there are none.
EditorStep deleteReadingsBySelection(LibraryState library, Selection selection, std::int64_t now,
                                     std::optional<ReadingKind> only = std::nullopt);
// Whether the selection carries readings of both kinds ("删除注音" then asks which).
bool selectionHasBothReadingKinds(const LibraryState& library, const Selection& selection);

} // namespace cantiva
