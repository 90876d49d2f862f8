// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Adding and removing the active song's marks and notes, and editing its lyrics: each operation
// takes the library, the selection and the editor's view state as values and returns new ones.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor/selection.hpp"
#include "core/library/annotation_type.hpp"
#include "core/library/clock.hpp"
#include "core/library/library_state.hpp"

namespace cantiva {

inline constexpr std::array<std::string_view, 11> kMarkPresets = {"⤴",  "⤵",  "↗",    "↘",    "延",  "轻",
                                                                  "弱", "连", "停顿", "拖音", "换气"};
inline constexpr std::array<std::string_view, 13> kNotePresets = {
    "轻声",     "气息不断", "尾音收住", "咬字清楚", "情绪加强", "这里放松", "不要抢拍",
    "拖长一点", "停顿一下", "叹气声",   "咬字尾",   "开内口腔", "高音压缩"};

// The add dialog: which type is open (none when closed) and the untrimmed draft of its field.
struct AnnotationDialog {
    std::optional<AnnotationType> type;
    std::string draft;
    bool operator==(const AnnotationDialog&) const = default;
};

// Annotations of the active song of one type that share at least one key with the selection;
// readings (stored as marks) are not among the marks.
std::vector<Annotation> overlappingMarks(const LibraryState& library, const Selection& selection);
std::vector<Annotation> overlappingNotes(const LibraryState& library, const Selection& selection);

struct DialogStep {
    AnnotationDialog dialog;
    Selection selection;
};
// Opens the dialog for a mark or a note when something is selected; the menu hides.
DialogStep openAnnotationDialog(AnnotationDialog dialog, Selection selection, AnnotationType type);
AnnotationDialog closeAnnotationDialog();

struct EditorStep {
    LibraryState library;
    Selection selection;
    AnnotationDialog dialog;
    bool libraryChanged = false;
    std::optional<std::string> message; // a message box to show; nothing else changed then
};

EditorStep saveAnnotation(LibraryState library, Selection selection, AnnotationDialog dialog,
                          const Clock& clock);
EditorStep deleteAnnotationsBySelection(LibraryState library, Selection selection, AnnotationType type,
                                        std::int64_t now);
LibraryState deleteAnnotation(LibraryState library, const std::string& id, std::int64_t now);
// New lyrics as typed; the song's marks and notes go, its line times follow their lines
// (core/practice/line_time_carry.hpp) and its readings their characters
// (core/editor/reading_carry.hpp). The caller clears the selection.
LibraryState editLyrics(LibraryState library, std::string lyrics, std::int64_t now);

} // namespace cantiva
