/*
 * Runs LibraryStore against real files, each test in a temporary folder of its own, and checks
 * what a later open of the same file finds. States built by songsNamed are compared through their
 * serialized text, and KvStore reads the raw value under kLibraryKey where the store's own reading
 * would hide it. The cases go from a plain round trip to unusable content, failing writes and a
 * killed writer. Reported lines land in one list shared by the tests, so a test that checks it
 * clears it first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "core/library/library_ops.hpp"
#include "core/library/library_store.hpp"

using namespace cantiva;
namespace fs = std::filesystem;

namespace {

// Owns a fresh folder for the length of one test. Declare it before any store or database handle
// in it, so that those are destroyed before the folder is removed.
struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/cantiva-store-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() {
        std::error_code ec;
        // Owner rights are given back first, since a folder without them could not be emptied.
        // Errors go to ec because a destructor must not throw.
        fs::permissions(path, fs::perms::owner_all, ec);
        fs::remove_all(path, ec);
    }
};

// Shared by every store made with collect() and kept from one test to the next.
std::vector<std::string> lines;
auto collect() {
    return [](const std::string& line) { lines.push_back(line); };
}

// Needs at least one name, because the first song becomes the active one. The times are fixed at
// 5, so two calls with the same names serialize to the same text and can be compared.
LibraryState songsNamed(std::initializer_list<const char*> names) {
    LibraryState s;
    for (const char* n : names) {
        Song song;
        song.id = n;
        song.name = n;
        song.createdAt = song.updatedAt = 5;
        s.songs.push_back(song);
    }
    s.activeSongId = s.songs.front().id;
    return s;
}

} // namespace

TEST(LibraryStore, WritesAndReadsBackTheDocument) {
    TempDir dir;
    // The parent folder does not exist yet, so the first save works only if the store creates it.
    const auto file = dir.path / "com.orrelby.cantiva" / "library.db";
    const Clock clock = Clock::fixed(1000);
    const LibraryState state = songsNamed({"a", "b"});
    {
        // The inner scope destroys this store before the next one opens the file, so the second
        // load has to come from disk.
        LibraryStore store(file, collect());
        EXPECT_TRUE(store.load(makeSampleSong(clock), clock).usedSample);
        ASSERT_TRUE(store.save(state, 1000));
    }
    LibraryStore again(file, collect());
    const LoadResult loaded = again.load(makeSampleSong(clock), clock);
    EXPECT_FALSE(loaded.usedSample);
    EXPECT_EQ(serializeLibrary(loaded.state), serializeLibrary(state));
}

TEST(LibraryStore, AnUnusableDocumentIsCopiedAsideBeforeTheFirstWrite) {
    TempDir dir;
    const auto file = dir.path / "library.db";
    {
        std::string error;
        auto kv = KvStore::open(file, error);
        ASSERT_TRUE(kv);
        // Puts text that is no JSON under the library key, past LibraryStore, and closes the
        // handle at the end of the scope.
        kv->write(kLibraryKey, "{broken");
    }
    const Clock clock = Clock::fixed(1000);
    LibraryStore store(file, collect());
    const LoadResult loaded = store.load(makeSampleSong(clock), clock);
    ASSERT_TRUE(loaded.usedSample);
    // The time passed to the first save becomes the end of the copy's key, here
    // ".unreadable.1234". The second save, at 1300, must add no such key, or the copy would hold
    // the already replaced document.
    ASSERT_TRUE(store.save(loaded.state, 1234));
    ASSERT_TRUE(store.save(loaded.state, 1300)); // the copy is made once
    std::string error;
    auto kv = KvStore::open(file, error);
    EXPECT_EQ(kv->read(std::string(kLibraryKey) + ".unreadable.1234"), "{broken");
    EXPECT_FALSE(kv->read(std::string(kLibraryKey) + ".unreadable.1300"));
    EXPECT_EQ(kv->read(kLibraryKey), serializeLibrary(loaded.state));
}

TEST(LibraryStore, AFailedWriteIsReportedAndTheNextChangeWritesAgain) {
    TempDir dir;
    const auto blocker = dir.path / "data"; // a file where the data folder should be
    { std::ofstream(blocker) << "x"; }
    lines.clear();
    LibraryStore store(blocker / "library.db", collect());
    EXPECT_FALSE(store.save(songsNamed({"a"}), 1));
    EXPECT_EQ(lines.size(), 1u);
    // With the blocking file gone, the same store object must create the folder and write. A store
    // that remembered its first failure would fail here.
    fs::remove(blocker);
    EXPECT_TRUE(store.save(songsNamed({"a"}), 2));
    std::string error;
    EXPECT_EQ(KvStore::open(blocker / "library.db", error)->read(kLibraryKey),
              serializeLibrary(songsNamed({"a"})));
}

TEST(LibraryStore, AFileThatIsNoDatabaseFailsEveryWriteWithoutThrowing) {
    TempDir dir;
    const auto file = dir.path / "library.db";
    {
        // Written in an inner scope so that the stream is flushed and closed before the store
        // opens the file.
        std::ofstream(file)
            << "this is not a database file, not at all, not even close......................";
    }
    lines.clear();
    const Clock clock = Clock::fixed(1);
    LibraryStore store(file, collect());
    const LoadResult loaded = store.load(makeSampleSong(clock), clock);
    EXPECT_TRUE(loaded.usedSample);
    EXPECT_FALSE(store.save(loaded.state, 1));
    EXPECT_FALSE(lines.empty());
}

// A child process writes documents as fast as it can and is killed mid-run: the store must
// then hold one of the documents it wrote, whole.
TEST(LibraryStore, SurvivesAKillInTheMiddleOfARunOfWrites) {
    TempDir dir;
    const auto file = dir.path / "library.db";
    std::vector<std::string> documents;
    for (int i = 0; i < 4; ++i) {
        LibraryState state = songsNamed({"a", "b"});
        // Each document has its own length and letter, from 200000 times a up to 215000 times d. A
        // stored mix of two, or a cut one, would therefore equal none of the four.
        state.songs[0].lyrics = std::string(200000 + i * 5000, static_cast<char>('a' + i));
        documents.push_back(serializeLibrary(state));
    }
    for (int round = 0; round < 3; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The store is built after the fork, so parent and child share no store object. The
            // endless loop also keeps the child from returning into the test runner.
            LibraryStore store(file, [](const std::string&) {});
            for (unsigned i = 0;; ++i)
                store.saveText(documents[i % documents.size()], 1);
        }
        // The waits are 150, 220 and 290 ms, so the kill falls at different points of the run. The
        // rounds share one file, so later ones write over what a killed child left behind.
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + round * 70));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting here makes sure the child is gone before the parent opens the file, and the
        // check after it shows that a signal ended the run.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        std::string error;
        auto kv = KvStore::open(file, error);
        ASSERT_TRUE(kv) << error;
        const auto stored = kv->read(kLibraryKey);
        ASSERT_TRUE(stored);
        EXPECT_NE(std::find(documents.begin(), documents.end(), *stored), documents.end());
    }
}
