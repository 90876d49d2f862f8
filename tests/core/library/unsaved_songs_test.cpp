// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <fstream>
#include <gtest/gtest.h>

#include "core/library/unsaved_songs.hpp"
#include "core/store/unsaved_copy.hpp"
#include "tests/shared/temp_dir.hpp"

using namespace cantiva;

namespace {
// The name repeats the id and the rest keeps its defaults, so two songs with the same id differ in
// their lyrics alone.
Song song(const char* id, const char* lyrics) {
    Song s;
    s.id = id;
    s.name = id;
    s.lyrics = lyrics;
    return s;
}
// Writes each song as id=lyrics in list order, so one string comparison checks order and content
// together.
std::string ids(const LibraryState& state) {
    std::string out;
    for (const Song& s : state.songs)
        out += s.id + "=" + s.lyrics + " ";
    return out;
}
} // namespace

// New ids go in front in the copy's order, changed songs take their place, equal ones are left.
TEST(UnsavedSongs, BringsBackOnlyWhatDiffers) {
    // The copy has x and y, which are new, c with other lyrics and b unchanged. So x and y go in
    // front, c changes in third place and b counts as neither added nor replaced.
    const LibraryState library{{song("a", "1"), song("b", "2"), song("c", "3")}, "b"};
    const auto back = bringBackUnsavedSongs(
        library, {{song("x", "9"), song("c", "33"), song("b", "2"), song("y", "8")}, "x"});
    ASSERT_TRUE(back);
    EXPECT_EQ(ids(back->state), "x=9 y=8 a=1 b=2 c=33 ");
    EXPECT_EQ(back->state.activeSongId, "x");
    EXPECT_EQ(back->added, 2u);
    EXPECT_EQ(back->replaced, 1u);
    // Both songs equal those in the library, so nothing comes back, although their order and the
    // active id differ.
    EXPECT_FALSE(bringBackUnsavedSongs(library, {{song("c", "3"), song("a", "1")}, "a"}));
}

// Only the files the app names so are found, oldest first.
TEST(UnsavedSongs, FindsTheCopiesBesideTheStore) {
    const cantiva::testing::TempDir dir;
    for (const char* name :
         {"library.unsaved-20.json", "library.unsaved-10-1.json", "library.unsaved-10.json",
          "library.unsaved-7.json.seen", "library.unsaved-x.json", "library.db"})
        std::ofstream(dir.path / name) << "{}";
    // A folder with a fitting name must be passed over, as it is no file to read.
    std::filesystem::create_directory(dir.path / "library.unsaved-1.json");
    std::vector<std::string> found;
    for (const FoundUnsavedCopy& c : findUnsavedCopies(dir.path))
        found.push_back(c.file.filename().string() + "@" + std::to_string(c.keptAtMs));
    // Times compare as numbers, and the -1 after a time is not part of it, so two files share 10.
    // Between those two, the one with -1 comes first.
    EXPECT_EQ(found, (std::vector<std::string>{"library.unsaved-10-1.json@10", "library.unsaved-10.json@10",
                                               "library.unsaved-20.json@20"}));
}
