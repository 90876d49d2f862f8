// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Joining a library read late with what the user did while it could not be read.
#include <gtest/gtest.h>

#include "core/library/late_library.hpp"
#include "core/library/library_ops.hpp"

using namespace cantiva;

namespace {

Song song(const char* id, const char* name) {
    Song s;
    s.id = id;
    s.name = name;
    s.createdAt = s.updatedAt = 1;
    return s;
}

std::vector<std::string> idsOf(const LibraryState& state) {
    std::vector<std::string> ids;
    for (const Song& s : state.songs)
        ids.push_back(s.id);
    return ids;
}

} // namespace

TEST(LateLibrary, TheUsersSongsGoInFrontAndTheStoredOnesFollowShared) {
    const LibraryState stored{{song("a", "A"), song("b", "B")}, "b"};
    const LibraryState start{{song("sample", "样例")}, "sample"};

    struct Case {
        const char* what;
        LibraryState current;
        bool changed;
        std::vector<std::string> ids;
        std::string active;
        std::string firstName;
    };
    LibraryState renamed = updateActiveSong(
        start, [](Song s) { return s.name = "改", s; }, 9);
    LibraryState added = start;
    added.songs.insert(0, song("new", "新"));
    added.activeSongId = "new";
    LibraryState addedButSampleActive = added;
    addedButSampleActive.activeSongId = "sample";
    LibraryState clash = start; // the user's song has an id the stored library uses too
    clash.songs.insert(0, song("a", "mine"));
    const Case cases[] = {
        {"nothing done", start, false, {"a", "b"}, "b", "A"},
        {"sample edited", renamed, true, {"sample", "a", "b"}, "sample", "改"},
        {"song added", added, true, {"new", "a", "b"}, "new", "新"},
        {"untouched sample stays behind", addedButSampleActive, true, {"new", "a", "b"}, "b", "新"},
        {"same id: the user's record wins", clash, true, {"a", "b"}, "b", "mine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LibraryState joined = joinLateLibrary(stored, start, c.current);
        EXPECT_EQ(changedSince(start, c.current), c.changed);
        EXPECT_EQ(idsOf(joined), c.ids);
        EXPECT_EQ(joined.activeSongId, c.active);
        EXPECT_EQ(joined.songs[0].name, c.firstName);
        // The stored records are shared, not copied: the store writes none of them again.
        EXPECT_EQ(joined.songs.identity(joined.songs.size() - 1), stored.songs.identity(1));
    }
}
