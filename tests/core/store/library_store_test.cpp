// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "core/library/library_ops.hpp"
#include "core/songs/song_ops.hpp"
#include "core/store/instance_lock.hpp"
#include "core/store/library_store.hpp"
#include "tests/shared/store_files.hpp"
#include "tests/shared/temp_dir.hpp"

using namespace cantiva;
using namespace cantiva::testing;
namespace fs = std::filesystem;

namespace {

// Exercises the SQLite library store and the instance lock on real files in temporary folders. A
// test usually loads through a LibraryStore, saves states with a chosen time and then reads the
// file back by its path, so the check does not lean on what the store holds in memory. A save
// result that tests true means the write failed, which is why ASSERT_FALSE marks success. Text
// that a save would otherwise lose is kept in the file as an aside copy, whose key ends in the
// time passed to that save. This list is shared by the tests, so those that inspect it clear it
// first.
std::vector<std::string> lines;
auto collect() {
    return [](const std::string& line) { lines.push_back(line); };
}

// Needs at least one name, since the first song becomes the active one. The timestamp 5 matters as
// well: a later test searches the stored rows for exactly that value.
LibraryState songsNamed(std::initializer_list<const char*> names) {
    LibraryState s;
    for (const char* n : names) {
        Song song;
        song.id = n;
        song.name = n;
        song.lyrics = std::string("lyrics of ") + n;
        song.createdAt = song.updatedAt = 5;
        s.songs.push_back(song);
    }
    s.activeSongId = s.songs.front().id;
    return s;
}

const Clock kClock = Clock::fixed(1000);

// A second connection that holds the file the way another program would.
struct Holder {
    sqlite3* db = nullptr;
    // Runs the SQL at once and keeps the connection open, so locks taken by the statement last as
    // long as the object does.
    explicit Holder(const fs::path& file, const char* sql) {
        sqlite3_open(file.string().c_str(), &db);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    }
    // Closing the connection rolls back an open transaction and releases its locks, so the end of
    // a scope decides when the file is free again.
    ~Holder() { sqlite3_close(db); }
};

// Keeps the order in which asideCopiesIn lists the copies; the conversion test compares against
// that order.
std::vector<std::string> asideKeys(const fs::path& file) {
    std::vector<std::string> keys;
    for (const auto& c : asideCopiesIn(file))
        keys.push_back(c.key);
    return keys;
}

} // namespace

TEST(LibraryStore, WritesOnlyTheRowsThatChangedAndRebuildsTheDocumentByteForByte) {
    TempDir dir;
    // The folder in between does not exist yet, so the store has to create it.
    const auto file = dir.path / "com.orrelby.cantiva" / "library.db";
    LibraryState state = songsNamed({"a", "b", "c"});
    LibraryStore store(file, collect());
    ASSERT_TRUE(store.load(makeSampleSong(kClock), kClock).result.usedSample);
    ASSERT_FALSE(store.save(state, 1));
    EXPECT_EQ(store.lastRowsWritten(), 3);

    // Saves the next state and checks two things: how many song rows were written, and that the
    // file still yields the exact serialized library. The second check matters most for the steps
    // that expect 0 rows, where a change of order or active id must still reach the file.
    const auto step = [&](LibraryState next, int rows) {
        state = std::move(next);
        ASSERT_FALSE(store.save(state, 2));
        EXPECT_EQ(store.lastRowsWritten(), rows);
        EXPECT_EQ(storedDocumentIn(file), serializeLibrary(state));
    };
    step(updateActiveSong(
             state, [](Song s) { return s.lyrics += "!", s; }, 7),
         1); // a keystroke
    // Changes the first and third songs but not the second, so a count of 2 rules out rewriting
    // everything between or after an edited row.
    LibraryState two = state;
    for (std::size_t i : {0u, 2u})
        two.songs.edit(i).name += "+";
    step(two, 2);                               // two songs edited in their places
    step(*songs::moveSong(state, "c", "a"), 0); // order only
    step(*songs::selectSong(state, "b"), 0);    // active id only
    // Removing a song counts as 0, as the counter covers rows written and not rows deleted.
    step(songs::deleteSong(state, "a", kClock)->state, 0);
    step(*songs::addSong(state, kClock, "新歌", ""), 1);
    step(state, 0); // nothing changed: nothing but an empty transaction

    // A second store on the same file has to learn from load what is stored; otherwise its first
    // save would write all rows again.
    LibraryStore again(file, collect());
    const StoreLoad loaded = again.load(makeSampleSong(kClock), kClock);
    EXPECT_TRUE(loaded.error.empty());
    EXPECT_EQ(serializeLibrary(loaded.result.state), serializeLibrary(state));
    ASSERT_FALSE(again.save(loaded.result.state, 3));
    EXPECT_EQ(again.lastRowsWritten(), 0); // what it read is what it holds
    EXPECT_TRUE(asideKeys(file).empty());
}

TEST(LibraryStore, TheFirstLookHoldsTheTopOfTheListAndTheActiveSongAsTheWholeReadHasThem) {
    TempDir dir;
    const auto file = dir.path / "library.db";
    LibraryState state = songsNamed({"a", "b", "c", "d", "e"});
    {
        LibraryStore store(file, collect());
        store.load(makeSampleSong(kClock), kClock);
        ASSERT_FALSE(store.save(state, 1));
    }
    const auto names = [](const LibraryState& s) {
        std::string out;
        for (const Song& song : s.songs)
            out += song.name;
        return out + "/" + s.activeSongId;
    };
    // The look holds the first count songs, plus the active one if it lies further down. With
    // count 2 and e active, a and b come from the top and e is added, giving "abe/e"; with count 9
    // the five songs are simply all there.
    const struct {
        const char* active;
        std::size_t count;
        const char* look;
    } cases[] = {{"b", 3, "abc/b"}, {"e", 2, "abe/e"}, {"a", 9, "abcde/a"}};
    for (const auto& c : cases) {
        state = *songs::selectSong(state, c.active);
        LibraryStore store(file, collect());
        ASSERT_FALSE(store.save(state, 2));
        // Runs before load on the same store, as at a start-up that shows something before the
        // whole library is read.
        const auto look = store.loadHead(kClock, c.count);
        ASSERT_TRUE(look) << c.active;
        EXPECT_EQ(names(*look), c.look);
        // The whole read that follows is the library as stored, and the first look wrote nothing.
        const StoreLoad whole = store.load(makeSampleSong(kClock), kClock);
        EXPECT_EQ(serializeLibrary(whole.result.state), serializeLibrary(state));
        EXPECT_EQ(storedDocumentIn(file), serializeLibrary(state));
    }

    // Only the whole read can tell: an earlier form, or rows that need repairs.
    const auto legacy = dir.path / "legacy.db";
    seedLegacyStore(legacy, serializeLibrary(state), {});
    EXPECT_FALSE(LibraryStore(legacy, collect()).loadHead(kClock, 3));
    const auto repaired = dir.path / "repaired.db";
    {
        // The scope ends this store before the rows are altered from outside.
        LibraryStore store(repaired, collect());
        store.load(makeSampleSong(kClock), kClock);
        ASSERT_FALSE(store.save(state, 1));
    }
    // Turns the number 5 that songsNamed gave createdAt into a string, so the rows need repair.
    // The temporary Holder closes at the end of this statement, before the look is tried.
    Holder(repaired, "UPDATE songs SET song = replace(song, '\"createdAt\":5', '\"createdAt\":\"x\"')");
    EXPECT_FALSE(LibraryStore(repaired, collect()).loadHead(kClock, 3));
}

TEST(LibraryStore, TheSingleKeyFormIsConvertedAndItsTextKept) {
    TempDir dir;
    const auto file = dir.path / "library.db";
    const std::string original = serializeLibrary(songsNamed({"x", "y"}));
    // Seeds an aside copy from an earlier time as well, to show that the conversion adds its own
    // copy and leaves older ones in place.
    seedLegacyStore(file, original, {{"melodex-state-v1.unreadable.5", "{old"}});
    LibraryStore store(file, collect());
    const StoreLoad loaded = store.load(makeSampleSong(kClock), kClock);
    ASSERT_FALSE(loaded.result.usedSample);
    // Loading alone does not finish the conversion: the old text is filed under this save's time,
    // 1234.
    ASSERT_FALSE(store.save(loaded.result.state, 1234));
    EXPECT_EQ(storedDocumentIn(file), original);
    EXPECT_EQ(asideKeys(file),
              (std::vector<std::string>{"melodex-state-v1.unreadable.5", "melodex-state-v1.converted.1234"}));
    EXPECT_EQ(asideDocumentIn(file, "melodex-state-v1.converted.1234"), original);
    EXPECT_EQ(asideDocumentIn(file, "melodex-state-v1.unreadable.5"), "{old");
    // The conversion wrote every song into the log; its space is given back at once.
    std::error_code ec;
    // With an error code, file_size returns the largest value instead of throwing, so a missing
    // log fails this check too.
    EXPECT_EQ(fs::file_size(fs::path(file.string() + "-wal"), ec), 0u);
}

TEST(LibraryStore, AnUnusableDocumentIsSetAsideOnceBeforeTheFirstWrite) {
    TempDir dir;
    const auto file = dir.path / "library.db";
    seedLegacyStore(file, "{broken");
    LibraryStore store(file, collect());
    const StoreLoad loaded = store.load(makeSampleSong(kClock), kClock);
    ASSERT_TRUE(loaded.result.usedSample);
    ASSERT_FALSE(store.save(loaded.result.state, 1234));
    // A second save at 1300 must not file another copy; the only key below carries 1234.
    ASSERT_FALSE(store.save(loaded.result.state, 1300));
    EXPECT_EQ(asideKeys(file), std::vector<std::string>{"melodex-state-v1.unreadable.1234"});
    EXPECT_EQ(asideDocumentIn(file, "melodex-state-v1.unreadable.1234"), "{broken");
    EXPECT_EQ(storedDocumentIn(file), serializeLibrary(loaded.result.state));
}

// Another program holds the file through start-up; once it lets go, the first write must not
// replace the library this run never read.
TEST(LibraryStore, AStoreLockedAtStartIsSetAsideBeforeTheFirstWrite) {
    TempDir dir;
    const auto file = dir.path / "library.db";
    const std::string users = serializeLibrary(songsNamed({"mine", "yours"}));
    seedLegacyStore(file, users);
    lines.clear();
    LibraryStore store(file, collect());
    StoreLoad loaded;
    {
        // Taken before load, so both the read and the first save run into the lock.
        Holder holder(file, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM kv;");
        loaded = store.load(makeSampleSong(kClock), kClock);
        EXPECT_FALSE(loaded.error.empty());
        EXPECT_TRUE(loaded.result.usedSample);
        EXPECT_TRUE(store.save(loaded.result.state, 1)); // still locked: fails, writes nothing
    }
    // The same store object goes on without a new load. The copy is named after this write at
    // 2000, not after the failed try at 1.
    ASSERT_FALSE(store.save(loaded.result.state, 2000));
    EXPECT_EQ(storedDocumentIn(file), serializeLibrary(loaded.result.state));
    EXPECT_EQ(asideDocumentIn(file, "melodex-state-v1.replaced.2000"), users);
    EXPECT_FALSE(lines.empty());
}

TEST(LibraryStore, ALibraryChangedBehindTheAppsBackIsSetAsideBeforeTheNextWrite) {
    TempDir dir;
    const auto file = dir.path / "library.db";
    LibraryStore store(file, collect());
    LibraryState state = store.load(makeSampleSong(kClock), kClock).result.state;
    ASSERT_FALSE(store.save(state, 1));
    std::string theirs;
    {
        Holder other(file, "UPDATE songs SET song = replace(song, '晨光', '夜色');");
        // Read after the outside edit and before the next save, so it is the text that the aside
        // copy has to match.
        theirs = *storedDocumentIn(file);
    }
    state = updateActiveSong(
        state, [](Song s) { return s.lyrics += "!", s; }, 9);
    ASSERT_FALSE(store.save(state, 5000));
    EXPECT_EQ(asideDocumentIn(file, "melodex-state-v1.replaced.5000"), theirs);
    EXPECT_EQ(storedDocumentIn(file), serializeLibrary(state));
    // A write by the app itself is not a change behind its back.
    state = updateActiveSong(
        state, [](Song s) { return s.lyrics += "!", s; }, 9);
    ASSERT_FALSE(store.save(state, 6000));
    // Still one copy after the save at 6000: the store has to take its own write at 5000 as known.
    EXPECT_EQ(asideKeys(file).size(), 1u);
}

TEST(LibraryStore, AFailedWriteIsReportedAndTheNextWriteCatchesUp) {
    TempDir dir;
    // A regular file in the folder's place makes both opening and creating the database fail.
    const auto blocker = dir.path / "data"; // a file where the data folder should be
    { std::ofstream(blocker) << "x"; }
    lines.clear();
    LibraryStore store(blocker / "library.db", collect());
    const StoreLoad loaded = store.load(makeSampleSong(kClock), kClock);
    EXPECT_FALSE(loaded.error.empty());
    EXPECT_TRUE(store.save(songsNamed({"a"}), 1));
    EXPECT_EQ(lines.size(), 2u); // the load and the write
    fs::remove(blocker);
    // With the obstacle gone, the same store creates the folder and writes the whole state,
    // including song a from the save that failed.
    EXPECT_FALSE(store.save(songsNamed({"a", "b"}), 2));
    EXPECT_EQ(storedDocumentIn(blocker / "library.db"), serializeLibrary(songsNamed({"a", "b"})));
}

TEST(LibraryStore, AFileThatIsNoDatabaseFailsWithoutThrowing) {
    TempDir dir;
    const auto file = dir.path / "library.db";
    { std::ofstream(file) << std::string(200, 'x'); }
    // The messages are dropped, as this test looks only at the results and the bytes on disk.
    LibraryStore store(file, [](const std::string&) {});
    const StoreLoad loaded = store.load(makeSampleSong(kClock), kClock);
    EXPECT_TRUE(loaded.result.usedSample);
    EXPECT_FALSE(loaded.error.empty());
    EXPECT_TRUE(store.save(loaded.result.state, 1));
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(200, 'x')); // untouched
}

TEST(LibraryStore, TheWriteAheadLogStaysSmall) {
    TempDir dir;
    const auto file = dir.path / "library.db";
    LibraryState state = songsNamed({"a", "b"});
    // Makes each save large: 400 saves of over 40,000 characters come to about 16 MB, so the log
    // stays under the 4 MiB limit below only if its space is reused along the way.
    state.songs.edit(0).lyrics = std::string(40000, 'x');
    LibraryStore store(file, collect());
    for (int i = 0; i < 400; ++i) {
        state = updateActiveSong(
            state, [](Song s) { return s.lyrics += "y", s; }, i);
        ASSERT_FALSE(store.save(state, i));
    }
    // Measured while the store is still open, because SQLite normally deletes the log when the
    // last connection closes.
    EXPECT_LT(fs::file_size(fs::path(file.string() + "-wal")), 4u << 20);
}

// A child process writes as fast as it can and is killed mid-run: the store must then hold one
// of the libraries it wrote, whole.
TEST(LibraryStore, SurvivesAKillInTheMiddleOfARunOfWrites) {
    TempDir dir;
    const auto file = dir.path / "library.db";
    std::vector<LibraryState> states;
    for (int i = 0; i < 4; ++i) {
        LibraryState state = songsNamed({"a", "b"});
        // Gives each state its own song, letter and length, so a mixture of two writes matches
        // none of them. For i = 3, song b gets 215,000 times the letter d.
        state.songs.edit(i % 2).lyrics = std::string(200000 + i * 5000, static_cast<char>('a' + i));
        states.push_back(state);
    }
    std::vector<std::string> documents;
    for (const auto& s : states)
        documents.push_back(serializeLibrary(s));
    for (int round = 0; round < 3; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Opened after the fork, since an SQLite connection must not be carried into a child
            // process. The loop below has no exit, so the child never returns into the test
            // runner.
            LibraryStore store(file, [](const std::string&) {});
            store.load(makeSampleSong(kClock), kClock);
            for (unsigned i = 0;; ++i)
                store.save(states[i % states.size()], 1);
        }
        // Killed only after its first write is stored, however slowly the child starts.
        while (!storedDocumentIn(file))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Waits 150, 220 and 290 ms in the three rounds, so the kill lands at different points of
        // the run.
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + round * 70));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Confirms that the signal ended the child, and not a crash-free exit of its own.
        ASSERT_TRUE(WIFSIGNALED(status));
        const auto stored = storedDocumentIn(file);
        ASSERT_TRUE(stored);
        EXPECT_NE(std::find(documents.begin(), documents.end(), *stored), documents.end());
    }
}

TEST(InstanceLock, IsHeldByOneOpenerAtATimeAcrossProcesses) {
    TempDir dir;
    const auto file = dir.path / "instance.lock";
    std::string error;
    std::unique_ptr<InstanceLock> first, second;
    ASSERT_EQ(InstanceLock::acquire(file, first, error), InstanceLock::Outcome::Acquired);
    // A second opener is turned away even inside the same process, so the lock is not merely one
    // per process.
    EXPECT_EQ(InstanceLock::acquire(file, second, error), InstanceLock::Outcome::HeldElsewhere);
    const pid_t child = fork();
    if (child == 0) {
        std::unique_ptr<InstanceLock> l;
        // Hands the result to the parent as an exit code, 0 for the expected refusal. _exit skips
        // the exit handlers and buffered output inherited from the parent.
        _exit(InstanceLock::acquire(file, l, error) == InstanceLock::Outcome::HeldElsewhere ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Destroying the holder releases the lock, and the next attempt on the same path succeeds.
    first.reset();
    EXPECT_EQ(InstanceLock::acquire(file, second, error), InstanceLock::Outcome::Acquired);
}
