// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The annotation list shows a song's readings as one entry per kind ("拼音 · 58 字"), not one per
// character, so that the real marks and notes are not buried; the entry deletes them all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor/reading_marks.hpp"
#include "core/library/library_state.hpp"

namespace cantiva {

struct ReadingGroup {
    ReadingKind kind = ReadingKind::Pinyin;
    std::size_t first = 0;     // index of the kind's first reading among the annotations
    std::vector<CharKey> keys; // the characters it covers, in stored order
};

// In the order of each kind's first reading.
std::vector<ReadingGroup> readingGroups(const Song& song);

// The id the list gives a group ("reading:pinyin"), and the kind such an id names.
std::string readingGroupId(ReadingKind kind);
std::optional<ReadingKind> readingGroupKind(std::string_view id);

// "拼音 · 58 字"
std::string readingGroupText(const ReadingGroup& group);

// Removes every reading of the kind from the active song, as one change; the library as it was
// when it has none.
LibraryState deleteReadingsOfKind(LibraryState library, ReadingKind kind, std::int64_t now);

} // namespace cantiva
