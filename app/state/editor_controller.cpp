// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/state/editor_controller.hpp"

#include <QTextDocument>
#include <algorithm>
#include <utility>

#include "app/state/app_state.hpp"
#include "core/editor/char_keys.hpp"
#include "core/editor/reading_groups.hpp"
#include "core/editor/reading_ops.hpp"
#include "core/text/trim.hpp"
#include "core/text/unit_limit.hpp"
#include "qtcore/shown_text.hpp"

namespace cantiva {

namespace {
// Lyrics as the field shows them: CR LF and CR are line breaks there, as in a page's text area.
QString fieldTextOf(const std::string& lyrics) {
    QString text = shownText(lyrics);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}
// The lyrics that the field's document holds: its line breaks as LF, every other character as
// typed (the field's plain text would turn U+00A0 into a space).
QString heldText(QQuickTextDocument* document) {
    if (!document || !document->textDocument())
        return {};
    // Raw text keeps U+00A0; paragraph and line separators are the field's line breaks.
    QString text = document->textDocument()->toRawText();
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QChar(0xfdd0) ||
            c == QChar(0xfdd1))
            c = u'\n';
    return text;
}
// The end, in `after`, of the part that differs from `before`.
int caretAfterChange(const QString& before, const QString& after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    return static_cast<int>(after.size() - suffix);
}
// The core's type for one the view names; none for Closed.
cantiva::AnnotationType coreType(EditorController::AnnotationKind kind) {
    return kind == EditorController::AnnotationKind::Note ? cantiva::AnnotationType::Note
                                                          : cantiva::AnnotationType::Mark;
}
template <std::size_t N> QStringList toList(const std::array<std::string_view, N>& presets) {
    QStringList out;
    for (auto p : presets)
        out << QString::fromUtf8(p.data(), static_cast<qsizetype>(p.size()));
    return out;
}
} // namespace

EditorController::EditorController(AppState* state, QObject* parent) : QObject(parent), state_(state) {
    annotations_.setSong(state_->active());
    shownSongId_ = state_->active().id;
    fieldLyrics_ = state_->active().lyrics;
    fieldText_ = fieldTextOf(fieldLyrics_);
    connect(state_, &AppState::activeSongChanged, this, [this] {
        const Song& song = state_->active();
        annotations_.setSong(song);
        if (song.id != shownSongId_ || song.lyrics != fieldLyrics_) {
            const bool sameSong = song.id == shownSongId_;
            const QString before = sameSong ? fieldTextOf(fieldLyrics_) : QString();
            shownSongId_ = song.id;
            fieldLyrics_ = song.lyrics;
            replaceFieldText(fieldTextOf(fieldLyrics_));
            // The same song's lyrics changed under the field (undo, redo): the caret goes to the
            // end of what changed, where the user made the edit.
            if (sameSong)
                emit caretRequested(caretAfterChange(before, fieldText_));
        }
        refresh(true); // the menu's delete buttons and the selected text follow the song too
    });
    connect(state_, &AppState::selectionChanged, this, [this] { refresh(false); });
    refresh(true);
}

EditorController* EditorController::create(QQmlEngine*, QJSEngine*) {
    return new EditorController(AppState::instance());
}

EditorController::DialogMode EditorController::dialogMode() const {
    if (!dialog_.type)
        return DialogMode::Closed;
    return *dialog_.type == cantiva::AnnotationType::Note ? DialogMode::AddingNote : DialogMode::AddingMark;
}
QString EditorController::draft() const {
    return shownText(dialog_.draft);
}
void EditorController::setDraft(const QString& draft) {
    if (!dialog_.type)
        return;
    AnnotationDialog next = dialog_;
    next.draft = draft.toStdString();
    setDialog(std::move(next));
}
QVariantList EditorController::markOverflow(const QString& before, const QString& after) const {
    const auto drop = text::overflowOfEdit(before.toStdU16String(), after.toStdU16String(), kMarkLimitUnits);
    if (!drop)
        return {};
    return {int(drop->begin), int(drop->end)};
}
QStringList EditorController::presets() const {
    return dialogMode() == DialogMode::AddingNote ? notePresets() : markPresets();
}
QStringList EditorController::markPresets() {
    return toList(kMarkPresets);
}
QStringList EditorController::notePresets() {
    return toList(kNotePresets);
}

void EditorController::refresh(bool songChanged) {
    Shown next = shown_;
    if (songChanged) { // the lyrics are walked only when they may have changed
        next.lyricsBlank = text::isBlank(state_->active().lyrics);
        next.hasAnnotations = !state_->active().annotations.empty();
    }
    const Selection& selection = state_->selection();
    next.hasSelection = !selection.empty();
    next.selectedCount = static_cast<int>(selection.selectedKeys.size());
    next.selectedText = shownText(cantiva::selectedText(selection, lyricsLines(state_->active().lyrics)));
    next.menuShown = selection.menuShown();
    next.menuLeft = selection.menuAnchor ? selection.menuAnchor->left : 0;
    next.menuTop = selection.menuAnchor ? selection.menuAnchor->top : 0;
    next.canDeleteMarks = !overlappingMarks(state_->library(), selection).empty();
    next.canDeleteNotes = !overlappingNotes(state_->library(), selection).empty();
    next.canDeleteReadings = !overlappingReadings(state_->library(), selection).empty();

    const Shown before = std::exchange(shown_, std::move(next));
    if (before.lyricsBlank != shown_.lyricsBlank)
        emit lyricsBlankChanged();
    if (before.hasAnnotations != shown_.hasAnnotations)
        emit hasAnnotationsChanged();
    if (before.hasSelection != shown_.hasSelection)
        emit hasSelectionChanged();
    if (before.selectedCount != shown_.selectedCount)
        emit selectedCountChanged();
    if (before.selectedText != shown_.selectedText)
        emit selectedTextChanged();
    if (before.menuShown != shown_.menuShown)
        emit menuShownChanged();
    if (before.menuLeft != shown_.menuLeft)
        emit menuLeftChanged();
    if (before.menuTop != shown_.menuTop)
        emit menuTopChanged();
    if (before.canDeleteMarks != shown_.canDeleteMarks)
        emit canDeleteMarksChanged();
    if (before.canDeleteNotes != shown_.canDeleteNotes)
        emit canDeleteNotesChanged();
    if (before.canDeleteReadings != shown_.canDeleteReadings)
        emit canDeleteReadingsChanged();
}

void EditorController::setDialog(AnnotationDialog dialog) {
    const DialogMode modeBefore = dialogMode();
    const QStringList presetsBefore = presets();
    const AnnotationDialog before = std::exchange(dialog_, std::move(dialog));
    if (dialogMode() != modeBefore)
        emit dialogModeChanged();
    if (dialog_.draft != before.draft)
        emit draftChanged();
    if (presets() != presetsBefore)
        emit presetsChanged();
}

void EditorController::fieldReady(QQuickTextDocument* document) {
    field_ = document;
    fieldHeld_ = heldText(document);
}

void EditorController::fieldChanged(QQuickTextDocument* document) {
    if (!document || document != field_) // a field still being made
        return;
    QString held = heldText(document);
    if (replacingField_) { // the field taking fieldText: what it holds now is what it shows
        fieldHeld_ = std::move(held);
        return;
    }
    if (held == fieldHeld_)
        return;
    fieldHeld_ = held;
    editLyrics(held);
}

void EditorController::replaceFieldText(QString text) {
    fieldText_ = std::move(text);
    // Notified even when the text is the same: the field may hold an edit of it (typed, then
    // undone). A field given the text it already holds reports nothing and keeps what it held.
    replacingField_ = true;
    emit fieldTextChanged();
    replacingField_ = false;
}

void EditorController::editLyrics(const QString& text) {
    fieldLyrics_ = text.toStdString();
    state_->commit(cantiva::editLyrics(state_->library(), fieldLyrics_, state_->now()));
    state_->setSelection(cantiva::clearSelection());
}

void EditorController::clearSelection() {
    state_->setSelection(cantiva::clearSelection());
}

void EditorController::openAnnotationDialog(AnnotationKind kind) {
    auto step = cantiva::openAnnotationDialog(dialog_, state_->selection(), coreType(kind));
    state_->setSelection(std::move(step.selection));
    setDialog(std::move(step.dialog));
}

void EditorController::closeAnnotationDialog() {
    setDialog(cantiva::closeAnnotationDialog());
}

void EditorController::saveAnnotation() {
    auto step = cantiva::saveAnnotation(state_->library(), state_->selection(), dialog_, state_->clock());
    if (step.message) {
        state_->dialogs().showMessage(shownText(*step.message));
        return;
    }
    if (step.libraryChanged)
        state_->commit(std::move(step.library));
    setDialog(std::move(step.dialog));
    state_->setSelection(std::move(step.selection));
}

void EditorController::deleteAnnotationsBySelection(AnnotationKind kind) {
    auto step = cantiva::deleteAnnotationsBySelection(state_->library(), state_->selection(), coreType(kind),
                                                      state_->now());
    if (!step.libraryChanged)
        return;
    state_->commit(std::move(step.library));
    state_->setSelection(std::move(step.selection));
}

void EditorController::deleteReadingsBySelection() {
    if (!selectionHasBothReadingKinds(state_->library(), state_->selection())) {
        deleteReadings(std::nullopt);
        return;
    }
    // Both kinds on the selection: which is asked, for the song and lyrics as they are now.
    const std::string songId = state_->active().id;
    const std::string lyrics = state_->active().lyrics;
    const Selection asked = state_->selection();
    state_->dialogs().askChoice(QStringLiteral("删除哪种注音？"),
                                {QStringLiteral("拼音"), QStringLiteral("粤拼"), QStringLiteral("两种都删除"),
                                 QStringLiteral("取消")},
                                [this, songId, lyrics, asked](int choice) {
                                    if (choice < 0 || choice > 2 || state_->active().id != songId ||
                                        state_->active().lyrics != lyrics)
                                        return;
                                    state_->setSelection(asked);
                                    deleteReadings(choice == 0   ? std::optional(ReadingKind::Pinyin)
                                                   : choice == 1 ? std::optional(ReadingKind::Jyutping)
                                                                 : std::nullopt);
                                });
}

void EditorController::deleteReadings(std::optional<ReadingKind> only) {
    auto step =
        cantiva::deleteReadingsBySelection(state_->library(), state_->selection(), state_->now(), only);
    if (!step.libraryChanged)
        return;
    state_->commit(std::move(step.library));
    state_->setSelection(std::move(step.selection));
}

void EditorController::deleteAnnotation(const QString& id) {
    // The list's entry of a kind of readings deletes them all.
    if (const auto kind = readingGroupKind(id.toStdString())) {
        state_->commit(deleteReadingsOfKind(state_->library(), *kind, state_->now()));
        return;
    }
    state_->commit(cantiva::deleteAnnotation(state_->library(), id.toStdString(), state_->now()));
}

void EditorController::openPosterPreview() {
    state_->setPosterPreviewOpen(true);
}

} // namespace cantiva
