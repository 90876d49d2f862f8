// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <functional>

#include "core/library/library_ops.hpp"
#include "core/songs/song_list_view.hpp"

using namespace cantiva;
using namespace cantiva::songs;

namespace {

// Songs A, B, C named "name A" ..., B active.
LibraryState abc() {
    LibraryState state;
    for (const char* id : {"A", "B", "C"}) {
        Song s;
        s.id = id;
        s.name = std::string("name ") + id;
        s.createdAt = s.updatedAt = 100;
        state.songs.push_back(std::move(s));
    }
    state.activeSongId = "B";
    return state;
}

// A library in one line: ids in order, "*" on the active one, "=name" where the name is not the
// initial one, "+fav" and "+pin" for the flags; "none" when there is nothing to commit.
std::string summary(const std::optional<LibraryState>& library) {
    // Nothing to commit is not the same as a library committed without a change: the latter still
    // lists its ids, as after a click on the song that is already active.
    if (!library)
        return "none";
    std::string out;
    for (const Song& s : library->songs) {
        if (!out.empty())
            out += ' ';
        // The marks follow in a fixed order because the tests compare the whole string: B, active
        // and renamed, gives "B*=新乙".
        out += s.id;
        if (s.id == library->activeSongId)
            out += '*';
        if (s.name != "name " + s.id)
            out += "=" + s.name;
        if (s.isFavorite)
            out += "+fav";
        if (s.isPinned)
            out += "+pin";
    }
    return out;
}

// Like the helpers below, this sets what a case is about and leaves the other fields at their
// defaults. The tests compare whole views, so an expected value built this way also states that
// the rest was reset.
SongListView menu(const std::string& id) {
    SongListView v;
    v.openMenuSongId = id;
    return v;
}
SongListView inlineRename(const std::string& id) {
    SongListView v;
    v.inlineRenameSongId = id;
    return v;
}
SongListView headerRename(const std::string& id) {
    SongListView v;
    v.headerRenameSongId = id;
    return v;
}
SongListView dialog(SongDialogMode mode, const std::string& seed = "") {
    SongListView v;
    v.dialogMode = mode;
    v.dialogSeedName = seed;
    return v;
}
// Takes a base view because a pending delete can stand beside an open menu or a rename in
// progress.
SongListView pending(const std::string& id, SongListView v = {}) {
    v.pendingDeleteSongId = id;
    return v;
}
SongListView dragging(const std::string& id) {
    SongListView v;
    v.draggingSongId = id;
    return v;
}
SongListView searching(const std::string& query) {
    SongListView v;
    v.searchQuery = query;
    return v;
}

const Clock kClock = Clock::fixed(5000, 0x8000000000000ULL); // id "5000-8"

} // namespace

TEST(SongListTransitions, ActionsThatChangeTheViewOnly) {
    struct Case {
        const char* what;
        SongListView before;
        std::function<SongListView(SongListView, const LibraryState&)> act;
        SongListView after;
    };
    using V = SongListView;
    using L = const LibraryState&;
    // An expected value of {} is the default view: no menu, rename, dialog, drag or search.
    // Unknown ids are handled in two ways: startInlineRename returns the view as it was, with the
    // menu still open, while requestDelete clears both the menu and an earlier pending delete. A
    // drag is refused, and the view kept, while a search is active or when the dragged song is
    // being renamed inline. Starting a search works the other way round and ends a drag in
    // progress.
    const Case cases[] = {
        {"menu opens", {}, [](V v, L) { return toggleMenu(v, "A"); }, menu("A")},
        {"menu's button again closes it", menu("A"), [](V v, L) { return toggleMenu(v, "A"); }, {}},
        {"another song's button moves it", menu("A"), [](V v, L) { return toggleMenu(v, "C"); }, menu("C")},
        {"inline rename closes the menu", menu("A"), [](V v, L l) { return startInlineRename(v, l, "A"); },
         inlineRename("A")},
        {"inline rename of no song", menu("A"), [](V v, L l) { return startInlineRename(v, l, "Z"); },
         menu("A")},
        {"header renames the active song",
         {},
         [](V v, L l) { return startHeaderRename(v, l); },
         headerRename("B")},
        {"add dialog starts without a seed", dialog(SongDialogMode::Rename, "x"),
         [](V v, L) { return openAddDialog(v); }, dialog(SongDialogMode::Add)},
        {"cancelled dialog", dialog(SongDialogMode::Rename, "x"), [](V v, L) { return cancelDialog(v); }, {}},
        {"delete asks, menu closes", menu("A"), [](V v, L l) { return requestDelete(v, l, "A"); },
         pending("A")},
        {"delete of no song asks nothing",
         pending("B", menu("A")),
         [](V v, L l) { return requestDelete(v, l, "Z"); },
         {}},
        {"drag closes the menu", menu("A"), [](V v, L l) { return startDrag(v, l, "C"); }, dragging("C")},
        {"the song renamed inline stays put", inlineRename("C"),
         [](V v, L l) { return startDrag(v, l, "C"); }, inlineRename("C")},
        {"drag ends without a drop", dragging("C"), [](V v, L) { return endDrag(v); }, {}},
        {"a search ends the drag", dragging("C"), [](V v, L) { return setSearchQuery(v, "x"); },
         searching("x")},
        {"no drag while searching", searching("x"), [](V v, L l) { return startDrag(v, l, "C"); },
         searching("x")},
        {"clearing the search", searching("x"), [](V v, L) { return setSearchQuery(v, ""); }, {}},
    };
    // One library serves all the cases, since the actions take it by const reference and hand back
    // a new view.
    const LibraryState library = abc();
    for (const Case& c : cases)
        EXPECT_EQ(c.act(c.before, library), c.after) << c.what;
}

TEST(SongListTransitions, ActionsThatCommitTheLibrary) {
    struct Case {
        const char* what;
        SongListView before;
        // A step carries the next view, the library to commit if there is one, whether the
        // selection is to be cleared, and a message if there is one. The action itself changes
        // neither the library nor the view of the caller.
        std::function<SongListStep(SongListView, const LibraryState&)> act;
        SongListView after;
        std::string library; // summary() of the library to commit
        // True for a click in the list, for adding a song and where another song becomes active;
        // false for renaming, flags, moving songs and deleting one that is not active.
        bool clearsSelection;
        bool message = false;
    };
    using V = SongListView;
    using L = const LibraryState&;
    using enum SongDialogMode;
    // A dropped song takes the index its target had: A dropped on C gives B C A, and C dropped on
    // A gives C A B. Dropped text that names a song says which one moves; empty text falls back to
    // the song being dragged, and other text moves nothing but still ends the drag. Names are
    // trimmed before use. A blank inline rename just ends, while a blank name in the dialog keeps
    // it open with a message; the ideographic space counts as blank there. Deleting active B makes
    // A active.
    const Case cases[] = {
        {"click selects", {}, [](V v, L l) { return selectFromList(v, l, "A"); }, {}, "A* B C", true},
        {"click on the active song",
         {},
         [](V v, L l) { return selectFromList(v, l, "B"); },
         {},
         "A B* C",
         true},
        {"click on the song renamed inline", inlineRename("A"),
         [](V v, L l) { return selectFromList(v, l, "A"); }, inlineRename("A"), "none", false},
        {"inline rename commits trimmed",
         inlineRename("C"),
         [](V v, L l) { return commitInlineRename(v, l, " 新丙 ", 9); },
         {},
         "A B* C=新丙",
         false},
        {"blank inline rename ends",
         inlineRename("C"),
         [](V v, L l) { return commitInlineRename(v, l, " ", 9); },
         {},
         "none",
         false},
        {"no inline rename in progress", headerRename("B"),
         [](V v, L l) { return commitInlineRename(v, l, "新", 9); }, headerRename("B"), "none", false},
        {"header rename commits",
         headerRename("B"),
         [](V v, L l) { return commitHeaderRename(v, l, "新乙", 9); },
         {},
         "A B*=新乙 C",
         false},
        {"rename dialog activates its song", menu("C"), [](V v, L l) { return openRenameDialog(v, l, "C"); },
         dialog(Rename, "name C"), "A B C*", true},
        {"add dialog adds in front",
         dialog(Add),
         [](V v, L l) { return submitDialog(v, l, kClock, " 新歌 ", "词"); },
         {},
         "5000-8*=新歌 A B C",
         true},
        {"adding while the list is filtered shows the whole list, the new song in it",
         [] {
             // Built in a lambda because no helper sets both a dialog and a query. The expected
             // view is the default one, so submitting has to clear the query along with the
             // dialog; a filter for 丙 would hide a song named 新歌.
             SongListView v = dialog(Add);
             v.searchQuery = "丙";
             return v;
         }(),
         [](V v, L l) { return submitDialog(v, l, kClock, "新歌", ""); },
         {},
         "5000-8*=新歌 A B C",
         true},
        {"rename dialog renames the active song",
         dialog(Rename, "name B"),
         [](V v, L l) { return submitDialog(v, l, kClock, "新乙", ""); },
         {},
         "A B*=新乙 C",
         false},
        {"blank name keeps the dialog", dialog(Add, ""),
         [](V v, L l) { return submitDialog(v, l, kClock, " \u3000", "词"); }, dialog(Add), "none", false,
         true},
        {"closed dialog submits nothing",
         {},
         [](V v, L l) { return submitDialog(v, l, kClock, "新", ""); },
         {},
         "none",
         false},
        {"favourite from the menu",
         menu("A"),
         [](V v, L l) { return toggleFlagFromMenu(v, l, "A", SongFlag::Favorite, 9); },
         {},
         "A+fav B* C",
         false},
        {"pin from the menu",
         menu("C"),
         [](V v, L l) { return toggleFlagFromMenu(v, l, "C", SongFlag::Pinned, 9); },
         {},
         "A B* C+pin",
         false},
        {"flag of no song",
         menu("A"),
         [](V v, L l) { return toggleFlagFromMenu(v, l, "Z", SongFlag::Pinned, 9); },
         {},
         "none",
         false},
        {"deleting the active song ends its renames",
         pending("B", headerRename("B")),
         [](V v, L l) { return confirmDelete(v, l, kClock); },
         {},
         "A* C",
         true},
        {"deleting another song keeps the rename in progress", pending("C", inlineRename("A")),
         [](V v, L l) { return confirmDelete(v, l, kClock); }, inlineRename("A"), "A B*", false},
        {"nothing to delete", inlineRename("A"), [](V v, L l) { return confirmDelete(v, l, kClock); },
         inlineRename("A"), "none", false},
        {"drop moves the dragged song",
         dragging("A"),
         [](V v, L l) { return dropOn(v, l, "C", ""); },
         {},
         "B* C A",
         false},
        {"drop of a song dragged from elsewhere",
         {},
         [](V v, L l) { return dropOn(v, l, "A", "C"); },
         {},
         "C A B*",
         false},
        {"dropped text that names no song",
         dragging("A"),
         [](V v, L l) { return dropOn(v, l, "C", "text"); },
         {},
         "none",
         false},
        {"drop on itself", dragging("A"), [](V v, L l) { return dropOn(v, l, "A", ""); }, {}, "none", false},
        {"no reorder while searching", searching("x"), [](V v, L l) { return dropOn(v, l, "A", "C"); },
         searching("x"), "none", false},
    };
    // Active B and the names from abc() are what the expected strings build on, so a change there
    // alters the expected results of many cases.
    const LibraryState library = abc();
    for (const Case& c : cases) {
        const SongListStep step = c.act(c.before, library);
        EXPECT_EQ(step.view, c.after) << c.what;
        // The summary covers order, active song, names and flags. Times and lyrics are not part of
        // it, so the 9 passed as a time and the text 词 do not appear in the expected strings.
        EXPECT_EQ(summary(step.library), c.library) << c.what;
        EXPECT_EQ(step.clearsSelection, c.clearsSelection) << c.what;
        // A missing message and an empty one count as equal here; the one case that sets the flag
        // expects the exact text.
        EXPECT_EQ(step.message.value_or(""), c.message ? "请输入歌曲名称" : "") << c.what;
    }
}
