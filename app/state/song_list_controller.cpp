// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/state/song_list_controller.hpp"

#include <QJSEngine>
#include <QKeySequence>
#include <QQmlEngine>
#include <utility>

#include "app/state/app_state.hpp"
#include "qtcore/shown_text.hpp"

namespace cantiva {

namespace {
std::string str(const QString& s) {
    return s.toStdString();
}
// Ids and the typed query go to QML as they are (they are looked up, not read).
QString exact(const std::string& s) {
    return QString::fromStdString(s);
}
} // namespace

SongListController::SongListController(AppState& state, QObject* parent)
    : QObject(parent), state_(state), model_(state) {
    // The favorite and pinned properties read the active song directly and share this one signal.
    connect(&state_, &AppState::activeSongChanged, this, &SongListController::activeSongChanged);
    // The pending name and the search field's visibility both depend on the library, so they can
    // change without any change of the view.
    connect(&state_, &AppState::libraryChanged, this, [this] {
        if (!view_.pendingDeleteSongId.empty())
            emit pendingDeleteNameChanged(); // the pending song's name may have changed
        notifySearchFieldShown();
    });
    // Takes the starting value without a signal, as the base for later comparisons.
    searchFieldShown_ = searchFieldShown();
}

void SongListController::notifySearchFieldShown() {
    if (std::exchange(searchFieldShown_, searchFieldShown()) != searchFieldShown_)
        emit searchFieldShownChanged();
}

// The app state must exist before QML first asks for the list. The engine becomes the parent and
// so deletes the controller with itself.
SongListController* SongListController::create(QQmlEngine* engine, QJSEngine*) {
    Q_ASSERT(AppState::instance());
    return new SongListController(*AppState::instance(), engine);
}

QString SongListController::openMenuSongId() const {
    return exact(view_.openMenuSongId);
}
QString SongListController::draggingSongId() const {
    return exact(view_.draggingSongId);
}
QString SongListController::inlineRenameSongId() const {
    return exact(view_.inlineRenameSongId);
}
QString SongListController::headerRenameSongId() const {
    return exact(view_.headerRenameSongId);
}
SongListController::DialogMode SongListController::songDialogMode() const {
    switch (view_.dialogMode) {
    case songs::SongDialogMode::Closed:
        // Closed leaves the switch and shares the return at the end, so a value outside the three
        // cases also reads as closed.
        break;
    case songs::SongDialogMode::Add:
        return DialogMode::Add;
    case songs::SongDialogMode::Rename:
        return DialogMode::Rename;
    }
    return DialogMode::Closed;
}
QString SongListController::dialogSeedName() const {
    return shownText(view_.dialogSeedName);
}
QString SongListController::pendingDeleteSongId() const {
    return exact(view_.pendingDeleteSongId);
}
QString SongListController::pendingDeleteName() const {
    // The name is looked up at each read instead of being kept in the view, so a rename shows at
    // once. An id that is not in the library gives an empty name.
    const Song* song = findSong(state_.library(), view_.pendingDeleteSongId);
    return song ? shownText(song->name) : QString();
}
QVariantList SongListController::findKeys() {
    QVariantList keys;
    // A platform may bind several keys to finding, or none. PortableText does not vary with the
    // language or platform, so the strings can be parsed back into key sequences.
    for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::Find))
        keys << k.toString(QKeySequence::PortableText);
    return keys;
}
bool SongListController::searchFieldShown() const {
    // The answer depends on the view and on the number of songs, which is why both setView() and
    // the library's change signal check it again.
    return songs::showsSearchField(view_, state_.library().songs.size());
}
QString SongListController::searchQuery() const {
    return exact(view_.searchQuery);
}
bool SongListController::activeIsFavorite() const {
    return state_.active().isFavorite;
}
bool SongListController::activeIsPinned() const {
    return state_.active().isPinned;
}

// Puts a whole new view in place, then compares it with the old one field by field, so a
// transition that changes nothing emits nothing here. Changes to view_ go through this method;
// writing a field directly would leave QML with old values.
void SongListController::setView(songs::SongListView next) {
    const songs::SongListView before = std::exchange(view_, std::move(next));
    // The model is filtered before the signals below, so a handler of searchQueryChanged already
    // sees the rows for the new query.
    if (before.searchQuery != view_.searchQuery)
        model_.setQuery(view_.searchQuery);
    // Every field is in place before the first signal, so a handler reads a consistent view.
    if (before.openMenuSongId != view_.openMenuSongId)
        emit openMenuSongIdChanged();
    if (before.draggingSongId != view_.draggingSongId)
        emit draggingSongIdChanged();
    if (before.inlineRenameSongId != view_.inlineRenameSongId)
        emit inlineRenameSongIdChanged();
    if (before.headerRenameSongId != view_.headerRenameSongId)
        emit headerRenameSongIdChanged();
    // The seed name is told before the mode, so when the dialog's mode changes, bindings to the
    // name have been told already.
    if (before.dialogSeedName != view_.dialogSeedName)
        emit dialogSeedNameChanged();
    if (before.dialogMode != view_.dialogMode)
        emit songDialogModeChanged();
    // The name is derived from the id and has no field of its own to compare, so both signals go
    // out together.
    if (before.pendingDeleteSongId != view_.pendingDeleteSongId) {
        emit pendingDeleteSongIdChanged();
        emit pendingDeleteNameChanged();
    }
    if (before.searchQuery != view_.searchQuery)
        emit searchQueryChanged();
    notifySearchFieldShown();
}

// Carries out a step that may touch more than the view. With a message the step's view is dropped
// too, so an open dialog or rename stays as it was and the user can correct the input.
void SongListController::apply(songs::SongListStep step) {
    if (step.message) {
        state_.dialogs().showMessage(shownText(*step.message));
        return;
    }
    // The view goes first, so handlers that run during the commit already read the new view state.
    setView(std::move(step.view));
    // The library is optional: a step without one makes no commit.
    if (step.library)
        state_.commit(std::move(*step.library));
    if (step.clearsSelection)
        state_.setSelection(clearSelection());
}

void SongListController::select(const QString& songId) {
    apply(songs::selectFromList(view_, state_.library(), str(songId)));
}

// Transitions that return only a view go straight to setView(), as here; those that return a step,
// with a possible message or library, go through apply().
void SongListController::toggleMenu(const QString& songId) {
    setView(songs::toggleMenu(view_, str(songId)));
}

void SongListController::closeMenu() {
    setView(songs::closeMenu(view_));
}

void SongListController::startInlineRename(const QString& songId) {
    setView(songs::startInlineRename(view_, state_.library(), str(songId)));
}

// No song id is passed: the transition gets only the view, the library, the draft and the time, so
// the song has to come from the view that startInlineRename() set.
void SongListController::commitInlineRename(const QString& draft) {
    apply(songs::commitInlineRename(view_, state_.library(), str(draft), state_.now()));
}

void SongListController::cancelInlineRename() {
    setView(songs::cancelInlineRename(view_));
}

void SongListController::startHeaderRename() {
    setView(songs::startHeaderRename(view_, state_.library()));
}

void SongListController::commitHeaderRename(const QString& draft) {
    apply(songs::commitHeaderRename(view_, state_.library(), str(draft), state_.now()));
}

void SongListController::cancelHeaderRename() {
    setView(songs::cancelHeaderRename(view_));
}

void SongListController::openAddDialog() {
    setView(songs::openAddDialog(view_));
}

// Unlike openAddDialog(), this transition returns a step, so it goes through apply() and may end
// in a message instead of an open dialog.
void SongListController::openRenameDialog(const QString& songId) {
    apply(songs::openRenameDialog(view_, state_.library(), str(songId)));
}

bool SongListController::submitDialog(const QString& nameDraft, const QString& lyricsDraft) {
    const bool wasOpen = view_.dialogMode != songs::SongDialogMode::Closed;
    const bool adding = view_.dialogMode == songs::SongDialogMode::Add;
    songs::SongListStep step =
        songs::submitDialog(view_, state_.library(), state_.clock(), str(nameDraft), str(lyricsDraft));
    // Lyrics taken unchanged from a timed lyrics file keep the file's times.
    if (adding && step.library && !step.library->songs.empty()) {
        const std::size_t added = activeSongIndex(*step.library); // the new song is made active
        LineTimes times = state_.importer().chosenTimesFor(step.library->songs[added].lyrics);
        if (!times.empty())
            step.library->songs.edit(added).lineTimes = std::move(times);
    }
    apply(std::move(step));
    return wasOpen && view_.dialogMode == songs::SongDialogMode::Closed;
}

void SongListController::cancelDialog() {
    setView(songs::cancelDialog(view_));
}

void SongListController::toggleFavorite(const QString& songId) {
    apply(songs::toggleFlagFromMenu(view_, state_.library(), str(songId), songs::SongFlag::Favorite,
                                    state_.now()));
}

void SongListController::togglePin(const QString& songId) {
    apply(songs::toggleFlagFromMenu(view_, state_.library(), str(songId), songs::SongFlag::Pinned,
                                    state_.now()));
}

void SongListController::requestDelete(const QString& songId) {
    setView(songs::requestDelete(view_, state_.library(), str(songId)));
}

// Second half of requestDelete(): the library changes only here, and the song to delete is known
// from the view alone. cancelDelete() touches just the view.
void SongListController::confirmDelete() {
    apply(songs::confirmDelete(view_, state_.library(), state_.clock()));
}

void SongListController::cancelDelete() {
    setView(songs::cancelDelete(view_));
}

// The query is part of the view, so setView() passes it on to the model and tells QML.
void SongListController::setSearchQuery(const QString& query) {
    setView(songs::setSearchQuery(view_, str(query)));
}

void SongListController::useFind() {
    setView(songs::useFind(view_));
}

void SongListController::startDrag(const QString& songId) {
    setView(songs::startDrag(view_, state_.library(), str(songId)));
}

// The dragged text is handed on unchecked by this class; what a drop does, and whether it does
// anything, is decided by the transition.
void SongListController::dropOn(const QString& targetId, const QString& text) {
    apply(songs::dropOn(view_, state_.library(), str(targetId), str(text)));
}

// Can follow a drop without harm to the order: it changes the view only, and fields already at
// their end state emit no signal.
void SongListController::endDrag() {
    setView(songs::endDrag(view_));
}

} // namespace cantiva
