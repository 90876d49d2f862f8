// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/editor/annotation_ops.hpp"

#include <algorithm>
#include <unordered_set>

#include "core/editor/reading_carry.hpp"
#include "core/editor/reading_marks.hpp"
#include "core/library/library_ops.hpp"
#include "core/practice/line_time_carry.hpp"
#include "core/text/trim.hpp"

namespace cantiva {

namespace {

std::vector<Annotation> overlapping(const LibraryState& library, const Selection& selection,
                                    AnnotationType type) {
    std::vector<Annotation> out;
    if (library.songs.empty() || selection.selectedKeys.empty())
        return out;
    const std::unordered_set<CharKey> picked(selection.selectedKeys.begin(), selection.selectedKeys.end());
    for (const auto& annotation : activeSong(library).annotations) {
        // Readings are marks in the document, but not to the singer: they have their own deletion.
        if (annotationTypeOf(annotation) != type || readingKindOf(annotation))
            continue;
        if (std::any_of(annotation.keys.begin(), annotation.keys.end(),
                        [&](const CharKey& k) { return picked.count(k) != 0; }))
            out.push_back(annotation);
    }
    return out;
}

} // namespace

std::vector<Annotation> overlappingMarks(const LibraryState& library, const Selection& selection) {
    return overlapping(library, selection, AnnotationType::Mark);
}

std::vector<Annotation> overlappingNotes(const LibraryState& library, const Selection& selection) {
    return overlapping(library, selection, AnnotationType::Note);
}

DialogStep openAnnotationDialog(AnnotationDialog dialog, Selection selection, AnnotationType type) {
    if (selection.selectedKeys.empty())
        return {std::move(dialog), std::move(selection)};
    // With nothing selected the dialog comes back as it was; past that check it is replaced, so an
    // earlier draft does not carry over into the new one.
    selection.menuAnchor.reset();
    return {AnnotationDialog{type, {}}, std::move(selection)};
}

AnnotationDialog closeAnnotationDialog() {
    return AnnotationDialog{};
}

EditorStep saveAnnotation(LibraryState library, Selection selection, AnnotationDialog dialog,
                          const Clock& clock) {
    EditorStep step{std::move(library), std::move(selection), std::move(dialog), false, std::nullopt};
    if (!step.dialog.type)
        return step;
    // Trimming works on a copy: when the draft is blank, the step returns with the dialog still
    // open and its draft as typed.
    std::string text = text::trim(step.dialog.draft);
    if (text.empty()) {
        step.message =
            *step.dialog.type == AnnotationType::Mark ? "请选择或输入标注内容" : "请选择或输入备注内容";
        return step;
    }
    Annotation annotation;
    annotation.id = makeId(clock);
    annotation.type = annotationTypeName(*step.dialog.type);
    annotation.text = std::move(text);
    // The keys and the type have to be read here, before the closing lines reset the dialog and
    // the selection.
    annotation.keys = sortedSelection(step.selection);
    step.library = updateActiveSong(
        std::move(step.library),
        [&](Song song) {
            song.annotations.push_back(annotation);
            return song;
        },
        clock.nowMs());
    step.libraryChanged = true;
    step.dialog = closeAnnotationDialog();
    step.selection = clearSelection();
    return step;
}

EditorStep deleteAnnotationsBySelection(LibraryState library, Selection selection, AnnotationType type,
                                        std::int64_t now) {
    // Must run before the moves below, which hand the library and the selection over to the step.
    const auto doomed = overlapping(library, selection, type);
    EditorStep step{std::move(library), std::move(selection), {}, false, std::nullopt};
    if (doomed.empty())
        return step;
    // The callback works on its own Song, so the doomed annotations are recognised there by id,
    // not by position.
    std::unordered_set<std::string> ids;
    for (const auto& a : doomed)
        ids.insert(a.id);
    step.library = updateActiveSong(
        std::move(step.library),
        [&](Song song) {
            std::erase_if(song.annotations, [&](const Annotation& a) { return ids.count(a.id) != 0; });
            return song;
        },
        now);
    step.libraryChanged = true;
    step.selection = clearSelection();
    return step;
}

// An id that matches nothing erases nothing, yet the update still runs with the given time.
LibraryState deleteAnnotation(LibraryState library, const std::string& id, std::int64_t now) {
    return updateActiveSong(
        std::move(library),
        [&](Song song) {
            std::erase_if(song.annotations, [&](const Annotation& a) { return a.id == id; });
            return song;
        },
        now);
}

LibraryState editLyrics(LibraryState library, std::string lyrics, std::int64_t now) {
    return updateActiveSong(
        std::move(library),
        [&](Song song) {
            // Marks and notes go; line times and readings stay with their lines and characters.
            song.lineTimes = practice::carryLineTimes(song.lyrics, lyrics, song.lineTimes);
            song.annotations = carryReadings(song.lyrics, lyrics, song.annotations);
            song.lyrics = std::move(lyrics);
            return song;
        },
        now);
}

} // namespace cantiva
