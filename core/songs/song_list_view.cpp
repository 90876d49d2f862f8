// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/songs/song_list_view.hpp"

#include <utility>

#include "core/library/library_ops.hpp"
#include "core/songs/song_ops.hpp"

namespace cantiva::songs {

namespace {
// Turns clicks, typed names and drops in the song list into the next view and, where songs change,
// a new library for the caller to commit. Renames, deletions and drags span several calls: one
// call stores the song's id in the view, and a later one takes it out and acts on it or drops it.
// An empty id therefore means nothing is in progress, and finishing twice does nothing the second
// time. The library passed in is never modified; changed ones come from the song operations.
bool exists(const LibraryState& library, const std::string& id) {
    return findSong(library, id) != nullptr;
}
// Packs a result without a message; with the defaults it means that only the view may have
// changed.
SongListStep step(SongListView view, std::optional<LibraryState> library = std::nullopt,
                  bool clearsSelection = false) {
    return {std::move(view), std::move(library), clearsSelection, std::nullopt};
}
// Ends the rename held in `field` (inline or in the header) with the draft as the new name.
SongListStep commitRename(SongListView view, std::string SongListView::*field, const LibraryState& library,
                          std::string_view draft, std::int64_t now) {
    // A commit that arrives after a cancel or an earlier commit finds the field empty and leaves
    // the library alone.
    if ((view.*field).empty())
        return step(std::move(view));
    // Empties the field before renaming, so the rename ends whatever renameSong returns.
    const std::string id = std::exchange(view.*field, {});
    return step(std::move(view), renameSong(library, id, draft, now));
}
} // namespace

SongListStep selectFromList(SongListView view, const LibraryState& library, const std::string& id) {
    // The emptiness test keeps an empty id from counting as the song being renamed when no rename
    // is in progress.
    if (!view.inlineRenameSongId.empty() && id == view.inlineRenameSongId)
        return step(std::move(view));
    auto next = selectSong(library, id);
    // The selection is cleared only when selectSong returned a library.
    const bool selected = next.has_value();
    return step(std::move(view), std::move(next), selected);
}

SongListView toggleMenu(SongListView view, const std::string& id) {
    // The same id again closes the menu; another id moves it there, so at most one menu is open.
    view.openMenuSongId = view.openMenuSongId == id ? std::string() : id;
    return view;
}

SongListView closeMenu(SongListView view) {
    view.openMenuSongId.clear();
    return view;
}

SongListView startInlineRename(SongListView view, const LibraryState& library, const std::string& id) {
    // An unknown id leaves the view untouched, an open menu and a rename in progress included.
    if (!exists(library, id))
        return view;
    view.openMenuSongId.clear();
    view.inlineRenameSongId = id;
    return view;
}

SongListStep commitInlineRename(SongListView view, const LibraryState& library, std::string_view draft,
                                std::int64_t now) {
    return commitRename(std::move(view), &SongListView::inlineRenameSongId, library, draft, now);
}

SongListView cancelInlineRename(SongListView view) {
    view.inlineRenameSongId.clear();
    return view;
}

SongListView startHeaderRename(SongListView view, const LibraryState& library) {
    // Keeps the id rather than looking up the active song at commit, so the draft still goes to
    // this song if another becomes active meanwhile.
    view.headerRenameSongId = activeSong(library).id;
    return view;
}

SongListStep commitHeaderRename(SongListView view, const LibraryState& library, std::string_view draft,
                                std::int64_t now) {
    return commitRename(std::move(view), &SongListView::headerRenameSongId, library, draft, now);
}

SongListView cancelHeaderRename(SongListView view) {
    view.headerRenameSongId.clear();
    return view;
}

SongListView openAddDialog(SongListView view) {
    view.dialogMode = SongDialogMode::Add;
    // Drops the name a rename dialog may have left, so the add dialog starts blank.
    view.dialogSeedName.clear();
    return view;
}

SongListStep openRenameDialog(SongListView view, const LibraryState& library, const std::string& id) {
    const Song* song = findSong(library, id);
    if (!song)
        return step(std::move(view));
    view.openMenuSongId.clear();
    view.dialogMode = SongDialogMode::Rename;
    view.dialogSeedName = song->name;
    // The dialog stores no song id: submitDialog renames whichever song is active, so this one has
    // to become active first.
    return step(std::move(view), selectSong(library, id), true);
}

SongListStep submitDialog(SongListView view, const LibraryState& library, const Clock& clock,
                          std::string_view nameDraft, std::string lyricsDraft) {
    if (view.dialogMode == SongDialogMode::Closed)
        return step(std::move(view));
    // Read before cancelDialog resets the mode, since the steps after it still depend on it.
    const bool adding = view.dialogMode == SongDialogMode::Add;
    // The lyrics draft is used only when adding; a rename ignores it.
    auto next = adding ? addSong(library, clock, nameDraft, std::move(lyricsDraft))
                       : renameActiveSong(library, nameDraft, clock.nowMs());
    // Built directly because step carries no message. The view goes back as it came, so the dialog
    // stays open with its mode and seed name.
    if (!next)
        return {std::move(view), std::nullopt, false, "请输入歌曲名称"};
    view = cancelDialog(std::move(view));
    if (adding)
        view.searchQuery.clear(); // the new song is the active one: the list shows it
    // Adding clears the board's selection; renaming keeps it.
    return step(std::move(view), std::move(next), adding);
}

SongListView cancelDialog(SongListView view) {
    view.dialogMode = SongDialogMode::Closed;
    view.dialogSeedName.clear();
    return view;
}

SongListStep toggleFlagFromMenu(SongListView view, const LibraryState& library, const std::string& id,
                                SongFlag flag, std::int64_t now) {
    // Closed before the lookup, so the menu goes even when the song no longer exists.
    view = closeMenu(std::move(view));
    if (!exists(library, id))
        return step(std::move(view));
    return step(std::move(view), toggleSongFlag(library, id, flag, now));
}

SongListView requestDelete(SongListView view, const LibraryState& library, const std::string& id) {
    view.openMenuSongId.clear();
    // An unknown id also discards a deletion that was already pending.
    view.pendingDeleteSongId = exists(library, id) ? id : std::string();
    return view;
}

SongListStep confirmDelete(SongListView view, const LibraryState& library, const Clock& clock) {
    if (view.pendingDeleteSongId.empty())
        return step(std::move(view));
    // A copy is needed because the id is still compared and used below, after the field has been
    // emptied.
    const std::string id = std::exchange(view.pendingDeleteSongId, {});
    if (view.inlineRenameSongId == id)
        view.inlineRenameSongId.clear();
    if (view.headerRenameSongId == id)
        view.headerRenameSongId.clear();
    auto deletion = deleteSong(library, id, clock);
    // The pending id and any rename of the song stay cleared even when nothing was deleted.
    if (!deletion)
        return step(std::move(view));
    return step(std::move(view), std::move(deletion->state), deletion->clearsSelection);
}

SongListView cancelDelete(SongListView view) {
    view.pendingDeleteSongId.clear();
    return view;
}

SongListView setSearchQuery(SongListView view, std::string query) {
    view.searchQuery = std::move(query);
    if (!view.searchQuery.empty())
        view.draggingSongId.clear();
    return view;
}

bool showsSearchField(const SongListView& view, std::size_t songCount) {
    // With 8 songs, no query and no use of find the field is hidden; a ninth song shows it.
    // Nothing here resets findUsed, so one press of the find key keeps the field visible.
    return songCount > kSongsWithoutSearchField || view.findUsed || !view.searchQuery.empty();
}

SongListView useFind(SongListView view) {
    view.findUsed = true;
    return view;
}

SongListView startDrag(SongListView view, const LibraryState& library, const std::string& id) {
    if (id == view.inlineRenameSongId || !view.searchQuery.empty() || !exists(library, id))
        return view;
    view.draggingSongId = id;
    view.openMenuSongId.clear();
    return view;
}

SongListStep dropOn(SongListView view, const LibraryState& library, const std::string& targetId,
                    const std::string& text) {
    // The drag's own text wins over the stored id. Taken before endDrag, which clears that id.
    const std::string dragged = text.empty() ? view.draggingSongId : text;
    // The drag ends even when the drop is then ignored.
    view = endDrag(std::move(view));
    if (dragged.empty() || !view.searchQuery.empty())
        return step(std::move(view));
    return step(std::move(view), moveSong(library, dragged, targetId));
}

SongListView endDrag(SongListView view) {
    view.draggingSongId.clear();
    return view;
}

} // namespace cantiva::songs
