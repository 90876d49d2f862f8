// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A start that reads the whole library on a worker thread: the first look is the top of the list
// and the active song, and whatever the user does before the rest is in waits for it, so that no
// change is made to a library that lacks songs.
#include <QKeyEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "core/library/library_ops.hpp"
#include "support/eventually.hpp"
#include "support/test_support.hpp"
#include "tests/shared/store_files.hpp"
#include "tests/shared/temp_dir.hpp"

using namespace cantiva;
using namespace cantiva::testing;
namespace fs = std::filesystem;

namespace {

constexpr int kSongs = 300;

LibraryState manySongs(const char* active) {
    LibraryState s;
    for (int i = 0; i < kSongs; ++i) {
        Song song;
        song.id = "s" + std::to_string(i);
        song.name = "歌 " + std::to_string(i);
        song.lyrics = "第一行\n第二行 " + std::to_string(i);
        song.createdAt = song.updatedAt = 5;
        s.songs.push_back(song);
    }
    s.activeSongId = active;
    return s;
}

void seed(const fs::path& file, const LibraryState& library) {
    LibraryStore store(file, [](const std::string&) {});
    store.load(makeSampleSong(Clock::fixed(1)), Clock::fixed(1));
    ASSERT_FALSE(store.save(library, 1));
}

std::unique_ptr<LibraryStore> storeOf(const fs::path& file) {
    return std::make_unique<LibraryStore>(file, [](const std::string&) {});
}

} // namespace

TEST(FirstLook, AKeyPressedBeforeTheWholeLibraryIsInWaitsForItAndChangesTheWhole) {
    TempDir dir;
    const fs::path file = dir.path / "library.db";
    const LibraryState stored = manySongs("s250");
    seed(file, stored);

    RecordingDialogs dialogs;
    AppState state(storeOf(file), Clock::system(), &dialogs, nullptr, AppState::Loading::RestLater);
    QSignalSpy loaded(&state, &AppState::wholeLibraryLoaded);
    // No event has been handled yet: what the window would show first is the first look.
    ASSERT_FALSE(state.loaded());
    EXPECT_EQ(state.library().songs.size(), StoreKeeper::kFirstLookSongs + 1);
    EXPECT_EQ(state.active().id, "s250");
    EXPECT_EQ(state.library().songs[0].id, "s0");
    state.saveInitial(); // waits for the whole library: nothing is written over the rest

    QObject target;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&target, &key);
    ASSERT_TRUE(state.loaded());
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(serializeLibrary(state.library()), serializeLibrary(stored));

    state.commit(updateActiveSong(
        state.library(), [](Song s) { return s.lyrics += "!", s; }, 7));
    EXPECT_EQ(state.library().songs.size(), static_cast<std::size_t>(kSongs));
    EXPECT_EQ(storedDocumentIn(file), serializeLibrary(state.library()));
}

TEST(FirstLook, TheRestArrivesWithoutAnyInputAndWhatWaitedForItRuns) {
    TempDir dir;
    const fs::path file = dir.path / "library.db";
    const LibraryState stored = manySongs("s3");
    seed(file, stored);

    RecordingDialogs dialogs;
    AppState state(storeOf(file), Clock::system(), &dialogs, nullptr, AppState::Loading::RestLater);
    int ran = 0;
    state.whenLoaded([&] { ran += state.library().songs.size() == kSongs ? 1 : 100; });
    ASSERT_EVENTUALLY(state.loaded());
    EXPECT_EQ(ran, 1);
    state.whenLoaded([&] { ++ran; }); // once in, at once
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(serializeLibrary(state.library()), serializeLibrary(stored));
}

// A store of an earlier form is read whole at once; its conversion (the first write) is made on
// the worker, and a change made meanwhile is stored after it, in the new form.
TEST(FirstLook, AStoreOfAnEarlierFormIsConvertedOffTheWindowsThread) {
    TempDir dir;
    const fs::path file = dir.path / "library.db";
    const LibraryState stored = manySongs("s7");
    seedLegacyStore(file, serializeLibrary(stored));

    RecordingDialogs dialogs;
    AppState state(storeOf(file), Clock::system(), &dialogs, nullptr, AppState::Loading::RestLater);
    ASSERT_TRUE(state.loaded());
    EXPECT_EQ(serializeLibrary(state.library()), serializeLibrary(stored));
    state.saveInitial(); // does not wait for the conversion

    state.commit(updateActiveSong(
        state.library(), [](Song s) { return s.lyrics += "!", s; }, 7));
    EXPECT_EQ(storedDocumentIn(file), serializeLibrary(state.library()));
    std::string error;
    const auto rows = readStoreFile(file, error);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->form, StoredLibrary::Form::Rows);
    EXPECT_EQ(asideCopiesIn(file).size(), 1u); // the text it was converted from
}
