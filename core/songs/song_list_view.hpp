// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the song list shows besides the songs: the open menu, the renames in progress, the add or
// rename dialog, the deletion awaiting confirmation, the drag and the search field's text. Each action takes
// this view (and the library where it looks at songs) and returns the next view, with the library to commit
// when the action changes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/library/clock.hpp"
#include "core/library/library_state.hpp"
#include "core/songs/song_ops.hpp"

namespace cantiva::songs {

enum class SongDialogMode { Closed, Add, Rename };

struct SongListView {
    std::string openMenuSongId; // "" (as every id here) for none
    std::string inlineRenameSongId;
    std::string headerRenameSongId;
    SongDialogMode dialogMode = SongDialogMode::Closed;
    std::string dialogSeedName; // the name the dialog's name field starts with
    std::string pendingDeleteSongId;
    std::string draggingSongId;
    std::string searchQuery; // as typed; the list shows only what it finds while it is not empty
    bool findUsed = false;   // the find key was pressed in this run
    bool operator==(const SongListView&) const = default;
};

struct SongListStep {
    SongListView view;
    std::optional<LibraryState> library; // to commit, once; none when the library stays
    bool clearsSelection = false;        // the board's selection goes with the change
    std::optional<std::string> message;  // a message box to show; nothing else changed then
};

// A click on a song (ignored on the song being renamed inline); the selection goes, also when the
// song already was the active one.
SongListStep selectFromList(SongListView view, const LibraryState& library, const std::string& id);

SongListView toggleMenu(SongListView view, const std::string& id);
SongListView closeMenu(SongListView view);

SongListView startInlineRename(SongListView view, const LibraryState& library, const std::string& id);
SongListStep commitInlineRename(SongListView view, const LibraryState& library, std::string_view draft,
                                std::int64_t now);
SongListView cancelInlineRename(SongListView view);
// The header renames the active song.
SongListView startHeaderRename(SongListView view, const LibraryState& library);
SongListStep commitHeaderRename(SongListView view, const LibraryState& library, std::string_view draft,
                                std::int64_t now);
SongListView cancelHeaderRename(SongListView view);

SongListView openAddDialog(SongListView view);
// Choosing "重命名" makes the song active at once; cancelling the dialog keeps that.
SongListStep openRenameDialog(SongListView view, const LibraryState& library, const std::string& id);
// A blank name keeps the dialog open with "请输入歌曲名称"; a closed dialog changes nothing.
SongListStep submitDialog(SongListView view, const LibraryState& library, const Clock& clock,
                          std::string_view nameDraft, std::string lyricsDraft);
SongListView cancelDialog(SongListView view);

// The menu's items: each closes the menu.
SongListStep toggleFlagFromMenu(SongListView view, const LibraryState& library, const std::string& id,
                                SongFlag flag, std::int64_t now);
SongListView requestDelete(SongListView view, const LibraryState& library, const std::string& id);
// Deletes the pending song; a rename of it in progress ends without a commit.
SongListStep confirmDelete(SongListView view, const LibraryState& library, const Clock& clock);
SongListView cancelDelete(SongListView view);

// The list shows the library's order only while nothing is searched: a search ends the drag, and
// while it lasts no drag starts and no drop reorders.
SongListView setSearchQuery(SongListView view, std::string query);

// A short list is seen at a glance and keeps the sidebar as it always was: its search field shows
// once the library holds more songs than this, once the find key asked for it, or while it holds
// a query.
inline constexpr std::size_t kSongsWithoutSearchField = 8;
bool showsSearchField(const SongListView& view, std::size_t songCount);
SongListView useFind(SongListView view);

// The song being renamed inline cannot be dragged.
SongListView startDrag(SongListView view, const LibraryState& library, const std::string& id);
// A drop on the item of `targetId`; `text` is the drag's plain text ("" for none), which names the
// dragged song when the drag came from elsewhere.
SongListStep dropOn(SongListView view, const LibraryState& library, const std::string& targetId,
                    const std::string& text);
SongListView endDrag(SongListView view);

} // namespace cantiva::songs
