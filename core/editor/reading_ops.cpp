// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/editor/reading_ops.hpp"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "core/editor/char_keys.hpp"
#include "core/library/library_ops.hpp"
#include "core/readings/line_readings.hpp"
#include "core/readings/typed_reading.hpp"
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

// The rows of one line's characters, read by the line's words; `wanted` picks the characters.
class RowBuilder {
public:
    RowBuilder(const Song& song, ReadingKind kind)
        : carried_(carriedReadings(song, kind)), kind_(kind), lines_(lyricsLines(song.lyrics)) {}

    const std::vector<std::string>& lines() const { return lines_; }

    void addLine(std::size_t l, const std::vector<bool>* wanted) {
        const auto chars = lineChars(lines_[l]);
        std::u32string codes;
        codes.reserve(chars.size());
        for (const auto& c : chars) {
            const auto decoded = text::decodeWtf8(c);
            codes.push_back(decoded.size() == 1 ? decoded.front() : U'\uFFFD');
        }
        const auto readings = lineReadings(codes, readingLanguage(kind_));
        for (std::size_t c = 0; c < chars.size(); ++c) {
            if ((wanted && !(*wanted)[c]) || text::decodeWtf8(chars[c]).size() != 1 ||
                !takesReading(codes[c]))
                continue;
            ReadingRow row{makeCharKey(l, c),
                           l,
                           chars[c],
                           readings[c].choices.readings,
                           0,
                           readings[c].choices.commonCount,
                           {}};
            if (const auto it = carried_.find(row.key); it != carried_.end()) {
                const auto at = std::find(row.candidates.begin(), row.candidates.end(), it->second);
                if (at != row.candidates.end()) {
                    row.picked = std::size_t(at - row.candidates.begin());
                } else { // a reading the user typed before
                    row.typed = std::string(it->second);
                    row.picked = row.candidates.size();
                }
            }
            rows.push_back(std::move(row));
        }
    }

    std::vector<ReadingRow> rows;

private:
    const std::unordered_map<CharKey, std::string_view> carried_;
    ReadingKind kind_;
    std::vector<std::string> lines_;
};

} // namespace

bool takesReading(char32_t ch) {
    return !text::isTrimmedBlank(ch) && !isPunctuation(ch) && ch >= 0x20 && ch != 0x7F;
}

ReadingLanguage readingLanguage(ReadingKind kind) {
    return kind == ReadingKind::Pinyin ? ReadingLanguage::Mandarin : ReadingLanguage::Cantonese;
}

std::vector<ReadingRow> readingRows(const Song& song, const std::vector<CharKey>& keys, ReadingKind kind) {
    RowBuilder builder(song, kind);
    // The keys that name a character, by line; the rows come out in key order, each once.
    std::map<std::size_t, std::vector<bool>> wanted;
    for (const auto& key : sortCharKeys(keys)) {
        const auto parsed = parseCharKey(key);
        if (!(parsed.line >= 0 && parsed.line < double(builder.lines().size())))
            continue;
        const auto line = std::size_t(parsed.line);
        auto& marks = wanted[line];
        if (marks.empty())
            marks.resize(lineChars(builder.lines()[line]).size());
        if (!(parsed.ch >= 0 && parsed.ch < double(marks.size())) ||
            key != makeCharKey(line, std::size_t(parsed.ch)))
            continue;
        marks[std::size_t(parsed.ch)] = true;
    }
    for (const auto& [line, marks] : wanted)
        builder.addLine(line, &marks);
    return std::move(builder.rows);
}

std::vector<ReadingRow> songReadingRows(const Song& song, ReadingKind kind) {
    RowBuilder builder(song, kind);
    for (std::size_t l = 0; l < builder.lines().size(); ++l)
        builder.addLine(l, nullptr);
    return std::move(builder.rows);
}

namespace {

// The picked readings as marks, and the keys they go on (each once).
struct PickedReadings {
    std::vector<Annotation> marks;
    std::unordered_set<CharKey> keys;
};

PickedReadings pickedReadings(const std::vector<ReadingRow>& rows, ReadingKind kind, const Clock& clock) {
    PickedReadings out;
    for (const auto& row : rows) {
        const bool typed = row.picked == row.candidates.size() && !row.typed.empty();
        if ((row.picked >= row.candidates.size() && !typed) || !out.keys.insert(row.key).second)
            continue;
        out.marks.push_back(makeReadingMark(
            makeId(clock), row.key, typed ? row.typed : std::string(row.candidates[row.picked]), kind));
    }
    return out;
}

// Each picked reading in place of one of the same kind on its character.
Song withReadings(Song song, const PickedReadings& picked, ReadingKind kind) {
    std::erase_if(song.annotations, [&](const Annotation& a) {
        return readingKindOf(a) == kind && picked.keys.count(a.keys.front()) != 0;
    });
    song.annotations.insert(song.annotations.end(), picked.marks.begin(), picked.marks.end());
    return song;
}

} // namespace

std::optional<std::string> typeReading(ReadingRow& row, std::string_view typed, ReadingKind kind) {
    TypedReading checked = normaliseTypedReading(typed, readingLanguage(kind));
    if (!checked.ok())
        return std::move(checked.error);
    for (std::size_t i = 0; i < row.candidates.size(); ++i)
        if (row.candidates[i] == checked.reading) {
            row.picked = i;
            row.typed.clear();
            return std::nullopt;
        }
    row.typed = std::move(checked.reading);
    row.picked = row.candidates.size();
    return std::nullopt;
}

EditorStep applyReadings(LibraryState library, const std::vector<ReadingRow>& rows, ReadingKind kind,
                         const Clock& clock) {
    EditorStep step{std::move(library), clearSelection(), {}, false, std::nullopt};
    const auto picked = pickedReadings(rows, kind, clock);
    if (picked.marks.empty() || step.library.songs.empty())
        return step;
    step.library = updateActiveSong(
        std::move(step.library), [&](Song song) { return withReadings(std::move(song), picked, kind); },
        clock.nowMs());
    step.libraryChanged = true;
    return step;
}

SongReadings preselectSongReadings(LibraryState library, const std::string& songId, ReadingKind kind,
                                   const Clock& clock) {
    const Song* song = findSong(library, songId);
    if (!song)
        return {std::move(library), 0};
    const auto picked = pickedReadings(songReadingRows(*song, kind), kind, clock);
    if (picked.marks.empty())
        return {std::move(library), 0};
    const auto count = picked.marks.size();
    return {updateSong(
                std::move(library), songId, [&](Song s) { return withReadings(std::move(s), picked, kind); },
                clock.nowMs()),
            count};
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

bool selectionHasBothReadingKinds(const LibraryState& library, const Selection& selection) {
    bool pinyin = false;
    bool jyutping = false;
    for (const Annotation& a : overlappingReadings(library, selection)) {
        pinyin = pinyin || readingKindOf(a) == ReadingKind::Pinyin;
        jyutping = jyutping || readingKindOf(a) == ReadingKind::Jyutping;
    }
    return pinyin && jyutping;
}

EditorStep deleteReadingsBySelection(LibraryState library, Selection selection, std::int64_t now,
                                     std::optional<ReadingKind> only) {
    auto doomed = overlappingReadings(library, selection);
    if (only)
        std::erase_if(doomed, [&](const Annotation& a) { return readingKindOf(a) != only; });
    EditorStep step{std::move(library), std::move(selection), {}, false, std::nullopt};
    if (doomed.empty())
        return step;
    const std::unordered_set<CharKey> keys(step.selection.selectedKeys.begin(),
                                           step.selection.selectedKeys.end());
    step.library = updateActiveSong(
        std::move(step.library),
        [&](Song song) {
            std::erase_if(song.annotations, [&](const Annotation& a) {
                const auto kind = readingKindOf(a);
                return kind && (!only || kind == only) && keys.count(a.keys.front()) != 0;
            });
            return song;
        },
        now);
    step.libraryChanged = true;
    step.selection = clearSelection();
    return step;
}

} // namespace cantiva
