// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// cantiva-library run as a user would: dump, restore, list-aside and recover on a real store.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "core/library/library_ops.hpp"
#include "core/store/data_folder.hpp"
#include "core/store/instance_lock.hpp"
#include "core/store/library_store.hpp"
#include "support/test_support.hpp"

using namespace cantiva;
using namespace cantiva::testing;

namespace {

// Runs the library tool as a separate process on a store in a temporary folder and judges it by
// exit code, output and what a later dump prints. A test usually seeds a store with a generated
// library, runs commands through Tool, and compares the dump byte for byte with the text it
// expects. Exit code 0 means done, 1 refused or partly refused, 2 a wrong command line; -1 marks a
// run that gave no normal exit. Where the running app matters, the test process holds the instance
// lock itself.
struct ToolRun {
    int status = -1;
    std::string out, err;
};

// One temporary home per test, removed with the object. The data folder below it is only named
// here, not created, so a test that writes files into it needs a seeded store first.
struct Tool {
    QTemporaryDir home;
    std::filesystem::path folder() const { return std::filesystem::path(home.path().toStdString()) / "data"; }

    // `unprivileged`: where a folder's missing write permission holds (see unprivilegedCommand).
    ToolRun run(const QStringList& args, bool unprivileged = false) const {
        // The tool is found relative to the app's binary: with the app at /b/app/x, the path is
        // /b/app/../tools/cantiva-library.
        const QString binary = QFileInfo(QStringLiteral(CANTIVA_BINARY))
                                   .dir()
                                   .filePath(QStringLiteral("../tools/cantiva-library"));
        // The folder option goes last, so even run({}) passes it and the tool works on the
        // temporary store.
        QStringList command =
            QStringList{binary} + args +
            QStringList{QStringLiteral("--data-dir"), QString::fromStdString(folder().string())};
        // The list is passed by reference, so the callee sees it after takeFirst has removed the
        // program, whichever argument is evaluated first. The start call below relies on the same.
        // When privileges cannot be dropped the list becomes empty, and the run reports status -1
        // without starting anything.
        if (unprivileged)
            command = unprivilegedCommand(command.takeFirst(), command).value_or(QStringList{});
        if (command.isEmpty())
            return {};
        QProcess p;
        p.start(command.takeFirst(), command);
        p.waitForFinished(30000);
        // A crash has no meaningful exit code, so it becomes -1, which a normal exit on Unix
        // cannot give (0 to 255).
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
    }
    std::string dump() const { return run({QStringLiteral("dump")}).out; }
};

// Serializes a library with one song per name, the name serving as id too, so names must differ.
// The last song is active: {"甲", "乙"} makes 乙 active. At least one name is needed, since back() on
// an empty vector is undefined.
std::string library(std::initializer_list<const char*> names) {
    LibraryState s;
    for (const char* n : names) {
        Song song;
        song.id = n;
        song.name = n;
        song.lyrics = "第一行\n第二行";
        song.createdAt = song.updatedAt = 1700000000000;
        s.songs.push_back(song);
    }
    s.activeSongId = s.songs.back().id;
    return serializeLibrary(s);
}

} // namespace

TEST(LibraryTool, DumpRestoreListAndRecoverRoundTrip) {
    Tool tool;
    const std::string mine = library({"甲", "乙"});
    seedLegacyStore(libraryFileIn(tool.folder()), mine);
    EXPECT_EQ(tool.dump(), mine); // the single-key form, read as it is

    { // the app's first start converts it; the rows give back the same bytes
        const Clock clock = Clock::fixed(1);
        LibraryStore store(libraryFileIn(tool.folder()));
        // The state is loaded and saved unchanged, so only the stored form may differ afterwards.
        // The block ends the store's life before the tool opens the file again.
        ASSERT_FALSE(store.save(store.load(makeSampleSong(clock), clock).result.state, 2));
    }
    EXPECT_EQ(tool.dump(), mine);

    // Restoring a different library must replace the whole content and set the former one aside,
    // which the listing and the recovery below depend on.
    const std::string theirs = library({"丙"});
    const std::string file = (tool.folder() / "theirs.json").string();
    std::ofstream(file) << theirs;
    const ToolRun restored = tool.run({QStringLiteral("restore"), QString::fromStdString(file)});
    ASSERT_EQ(restored.status, 0) << restored.err;
    EXPECT_EQ(tool.dump(), theirs);

    const ToolRun listed = tool.run({QStringLiteral("list-aside")});
    ASSERT_EQ(listed.status, 0);
    // The conversion above can leave its own entry in the list, so the search names the one made
    // by the restore.
    const auto at = listed.out.find("melodex-state-v1.before-restore.");
    ASSERT_NE(at, std::string::npos) << listed.out;
    // Columns are separated by tabs and rows by newlines: the key runs to the first tab, the row
    // to the end of its line.
    const std::string key = listed.out.substr(at, listed.out.find('\t', at) - at);
    const std::string row = listed.out.substr(at, listed.out.find('\n', at) - at);
    EXPECT_EQ(row.substr(row.rfind('\t') + 1), "2");                                          // songs
    // The tabs on both sides make the size match a whole column, not digits inside a longer
    // number.
    EXPECT_NE(row.find('\t' + std::to_string(mine.size()) + '\t'), std::string::npos) << row; // bytes

    ASSERT_EQ(tool.run({QStringLiteral("recover"), QString::fromStdString(key)}).status, 0);
    EXPECT_EQ(tool.dump(), mine);

    // The output goes to the file that still holds the other library, so the comparison below also
    // proves that the old content is replaced.
    const ToolRun out =
        tool.run({QStringLiteral("dump"), QStringLiteral("--out"), QString::fromStdString(file)});
    ASSERT_EQ(out.status, 0);
    std::ifstream in(file);
    // Stream buffer iterators read each byte, whitespace included, where >> would skip it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), mine);
}

// Misuse of the command line (no command, an unknown one, a missing file argument) gives 2; a
// well-formed command that cannot be carried out gives 1. No refusal may change the store.
TEST(LibraryTool, RefusesWhatItMustNotDo) {
    Tool tool;
    const std::string mine = library({"甲"});
    seedLegacyStore(libraryFileIn(tool.folder()), mine);
    const std::string broken = (tool.folder() / "broken.json").string();
    // Valid JSON, but without a single song: restore must refuse it rather than empty the library.
    std::ofstream(broken) << "{\"songs\":[]}";
    const std::string good = (tool.folder() / "good.json").string();
    std::ofstream(good) << library({"乙"});

    EXPECT_EQ(tool.run({}).status, 2);
    EXPECT_EQ(tool.run({QStringLiteral("explode")}).status, 2);
    EXPECT_EQ(tool.run({QStringLiteral("restore")}).status, 2);
    EXPECT_EQ(tool.run({QStringLiteral("restore"), QString::fromStdString(broken)}).status, 1);
    EXPECT_EQ(tool.run({QStringLiteral("recover"), QStringLiteral("no-such-key")}).status, 1);
    {
        std::unique_ptr<InstanceLock> app; // the app is running
        std::string error;
        // The lock belongs to this process while the tool runs in another, as with a real app. It
        // is held until the pointer goes out of scope at the end of the block.
        ASSERT_EQ(InstanceLock::acquire(lockFileIn(tool.folder()), app, error),
                  InstanceLock::Outcome::Acquired);
        const ToolRun refused = tool.run({QStringLiteral("restore"), QString::fromStdString(good)});
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.err.find("running"), std::string::npos);
        EXPECT_EQ(tool.dump(), mine); // reading goes on while it runs
    }
    // Checked again after the lock is released, so it covers the refusals before the block as
    // well.
    EXPECT_EQ(tool.dump(), mine);
}

// A store in a folder the user cannot write: SQLite cannot make the WAL index beside it, and the
// tool still reads it, writing nothing there.
TEST(LibraryTool, ReadsAStoreInAFolderItCannotWrite) {
    Tool tool;
    // Root ignores write permissions, so without a way to drop privileges the test would prove
    // nothing. The command is only composed here, not run.
    if (!unprivilegedCommand(QStringLiteral("true"), {}))
        GTEST_SKIP() << "running as root without setpriv";
    const std::string mine = library({"甲", "乙"});
    seedLegacyStore(libraryFileIn(tool.folder()), mine);
    { // converted by the app, in WAL mode, with the earlier text set aside
        const Clock clock = Clock::fixed(1);
        LibraryStore store(libraryFileIn(tool.folder()));
        ASSERT_FALSE(store.save(store.load(makeSampleSong(clock), clock).result.state, 2));
    }
    namespace fs = std::filesystem;
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    // QTemporaryDir makes its folder accessible to the owner only. Opening it to 0755 lets the
    // unprivileged user pass through to the data folder, which the next line sets to 0555.
    fs::permissions(tool.home.path().toStdString(), readOnly | fs::perms::owner_write);
    fs::permissions(tool.folder(), readOnly);
    // Directory iteration has no fixed order, so the names are sorted to make the two listings
    // comparable.
    const auto entries = [&] {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(tool.folder()))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto before = entries();

    const ToolRun dumped = tool.run({QStringLiteral("dump")}, true);
    const ToolRun listed = tool.run({QStringLiteral("list-aside")}, true);
    // Write permission returns before the checks, since the temporary folder's contents cannot be
    // deleted at the end without it for an ordinary user.
    fs::permissions(tool.folder(), fs::perms::owner_all);
    EXPECT_EQ(dumped.status, 0) << dumped.err;
    EXPECT_EQ(dumped.out, mine);
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(listed.out.find("melodex-state-v1.converted."), std::string::npos) << listed.out;
    // A journal, WAL or index file left beside the store would show up as an extra name.
    EXPECT_EQ(entries(), before);
}

// A restore says what its repairs dropped or filled in, one line each, and still succeeds.
TEST(LibraryTool, RestoreTellsItsRepairs) {
    Tool tool;
    seedLegacyStore(libraryFileIn(tool.folder()), library({"甲"}));
    const std::string file = (tool.folder() / "damaged.json").string();
    // 1e400 is beyond the range of a double, which ends near 1.8e308. The song also lacks
    // isFavorite and isPinned, and the count of two below means that those add no repair line.
    std::ofstream(file)
        << R"({"songs":[{"id":"a","name":"甲","lyrics":"","annotations":[{"id":"n","type":"mark"}],)"
           R"("createdAt":1e400,"updatedAt":1}],"activeSongId":"a"})";
    const ToolRun restored = tool.run({QStringLiteral("restore"), QString::fromStdString(file)});
    ASSERT_EQ(restored.status, 0) << restored.err;
    std::vector<std::string> repairs;
    std::istringstream lines(restored.out);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("repaired: "))
            repairs.push_back(line);
    EXPECT_EQ(repairs.size(), 2u) << restored.out; // the annotation without text, the createdAt
}

// import adds one song per file at the front, the first active, tells the refused files on
// standard error and still adds the others; it refuses while the app runs.
TEST(LibraryTool, ImportAddsLyricsFilesAtTheFront) {
    Tool tool;
    seedLegacyStore(libraryFileIn(tool.folder()), library({"甲"}));
    const std::string fixtures = std::string(CANTIVA_TEST_DIR) + "/../../core/import/fixtures/";
    const QString gbk = QString::fromStdString(fixtures + "gbk.lrc");
    const QString sakura = QString::fromStdString(fixtures + "shift_jis.lrc");
    const QString binary = QString::fromStdString(fixtures + "binary.bin");

    // The refused file stands between two good ones, so さくら in the output proves that the import
    // went on after the refusal. The status is 1 although two songs were added.
    const ToolRun run = tool.run({QStringLiteral("import"), gbk, binary, sakura});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "added: 月亮代表我的心\nadded: さくら\n");
    EXPECT_EQ(run.err, "无法导入《binary.bin》：不是文本文件\n");
    // The dump is parsed back into a state so that order, names and lyrics can be checked one by
    // one.
    const LibraryState after =
        loadLibrary(tool.dump(), makeSampleSong(Clock::fixed(1)), Clock::fixed(1)).state;
    ASSERT_EQ(after.songs.size(), 3u);
    EXPECT_EQ(after.songs[0].name, "月亮代表我的心");
    EXPECT_EQ(after.songs[0].lyrics, "你问我爱你有多深\n我爱你有几分\n我的情也真 我的爱也真\n月亮代表我的心");
    EXPECT_EQ(after.songs[1].name, "さくら");
    EXPECT_EQ(after.songs[2].name, "甲");
    // The test does not know the new song's id in advance, so it compares the active id with that
    // of the first song.
    EXPECT_EQ(after.activeSongId, after.songs[0].id);

    EXPECT_EQ(tool.run({QStringLiteral("import")}).status, 2);
    const std::string before = tool.dump();
    {
        std::unique_ptr<InstanceLock> app;
        std::string error;
        ASSERT_EQ(InstanceLock::acquire(lockFileIn(tool.folder()), app, error),
                  InstanceLock::Outcome::Acquired);
        const ToolRun refused = tool.run({QStringLiteral("import"), gbk});
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.err.find("running"), std::string::npos);
    }
    EXPECT_EQ(tool.dump(), before);
    // With no usable file, nothing is added, and the equal dump shows that the active song did not
    // move either.
    const ToolRun onlyRefused = tool.run({QStringLiteral("import"), binary});
    EXPECT_EQ(onlyRefused.status, 1);
    EXPECT_EQ(onlyRefused.out, "");
    EXPECT_EQ(tool.dump(), before);
}

// Texts with lone surrogate escapes go through restore, dump, recover and an import's printed name
// as the same escapes, and every run ends normally.
TEST(LibraryTool, LoneSurrogatesComeBackAsTheirEscapes) {
    Tool tool;
    const std::string lone =
        R"({"songs":[{"id":"a","name":"n\ud83d","lyrics":"\udc00x","annotations":[{"id":"m","type":"mark",)"
        R"("text":"\ud800","keys":["0-0"]}],"isFavorite":false,"isPinned":false,"createdAt":1,"updatedAt":1}],)"
        R"("activeSongId":"a"})";
    // Kept in the home folder, because no store was seeded and the data folder need not exist yet.
    const std::string file = (std::filesystem::path(tool.home.path().toStdString()) / "lone.json").string();
    std::ofstream(file) << lone;
    const ToolRun restored = tool.run({QStringLiteral("restore"), QString::fromStdString(file)});
    ASSERT_EQ(restored.status, 0) << restored.err;
    EXPECT_EQ(tool.dump(), lone);
    // This second restore replaces a library that itself holds lone surrogates, so list-aside then
    // has such a text to deal with.
    ASSERT_EQ(tool.run({QStringLiteral("restore"), QString::fromStdString(file)}).status, 0);
    const ToolRun listed = tool.run({QStringLiteral("list-aside")});
    ASSERT_EQ(listed.status, 0) << listed.err;

    const std::string lyrics = (std::filesystem::path(tool.home.path().toStdString()) / "歌.lrc").string();
    // The bytes ed a0 bd are the surrogate d83d written in the UTF-8 pattern, which strict UTF-8
    // forbids. Here it arrives as raw bytes in a title, not as a JSON escape.
    std::ofstream(lyrics, std::ios::binary) << "[ti:a\xed\xa0\xbd]\n[00:01]\xe6\x9c\x88";
    const ToolRun imported = tool.run({QStringLiteral("import"), QString::fromStdString(lyrics)});
    // Only a normal exit is required; whether the file is accepted is left open.
    EXPECT_NE(imported.status, -1);
    // Neither 月 nor the file name contains the byte ed, so finding it would mean that the raw
    // surrogate was printed.
    EXPECT_EQ(imported.out.find('\xed'), std::string::npos) << imported.out;
}

// readings prints each character's reading from its word, one field per character ("-" for
// none), one line per text; a kind it does not know is a mistake in the arguments.
TEST(LibraryTool, ReadingsPrintEachCharactersReading) {
    Tool tool;
    const ToolRun pinyin = tool.run({QStringLiteral("readings"), QStringLiteral("pinyin"),
                                     QStringLiteral("银行门口的长江水"), QStringLiteral("他跑得快，A 长大")});
    EXPECT_EQ(pinyin.status, 0) << pinyin.err;
    EXPECT_EQ(pinyin.out, "yín háng mén kǒu de cháng jiāng shuǐ\ntā pǎo de kuài - - - zhǎng dà\n");
    const ToolRun jyutping =
        tool.run({QStringLiteral("readings"), QStringLiteral("jyutping"), QStringLiteral("銀行\n音樂")});
    EXPECT_EQ(jyutping.status, 0) << jyutping.err;
    EXPECT_EQ(jyutping.out, "ngan4 hong4 - jam1 ngok6\n"); // the line break is a character too

    for (const QStringList& wrong : {
             QStringList{QStringLiteral("readings"), QStringLiteral("wubi"), QStringLiteral("银行")},
             QStringList{QStringLiteral("readings")},
             QStringList{QStringLiteral("readings"), QStringLiteral("pinyin")},
             QStringList{QStringLiteral("readings"), QStringLiteral("pinyin"), QStringLiteral("--song"),
                         QStringLiteral("甲")},
             QStringList{QStringLiteral("dump"), QStringLiteral("--apply")},
         }) {
        SCOPED_TRACE(wrong.join(QLatin1Char(' ')).toStdString());
        const ToolRun run = tool.run(wrong);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("cantiva-library: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("\n\nusage: cantiva-library"), std::string::npos) << run.err;
    }
    EXPECT_NE(
        tool.run({QStringLiteral("readings"), QStringLiteral("wubi"), QStringLiteral("x")}).err.find("wubi"),
        std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(libraryFileIn(tool.folder()))); // printing reads no store
}

// readings --song NAME --apply gives that song its readings in one change and leaves the rest;
// it refuses while the app runs, and for a song that is not there.
TEST(LibraryTool, ReadingsApplyToOneSong) {
    Tool tool;
    LibraryState s;
    for (const char* name : {"甲", "乙"}) {
        Song song;
        song.id = std::string("id-") + name;
        song.name = name;
        song.lyrics = "银行，\n长大";
        song.createdAt = song.updatedAt = 1700000000000;
        s.songs.push_back(song);
    }
    s.activeSongId = "id-乙";
    seedLegacyStore(libraryFileIn(tool.folder()), serializeLibrary(s));
    const std::string before = tool.dump();
    {
        std::unique_ptr<InstanceLock> app;
        std::string error;
        ASSERT_EQ(InstanceLock::acquire(lockFileIn(tool.folder()), app, error),
                  InstanceLock::Outcome::Acquired);
        const ToolRun refused =
            tool.run({QStringLiteral("readings"), QStringLiteral("jyutping"), QStringLiteral("--song"),
                      QStringLiteral("甲"), QStringLiteral("--apply")});
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.err.find("running"), std::string::npos);
    }
    EXPECT_EQ(tool.dump(), before);
    EXPECT_EQ(tool.run({QStringLiteral("readings"), QStringLiteral("pinyin"), QStringLiteral("--song"),
                        QStringLiteral("丙"), QStringLiteral("--apply")})
                  .status,
              1);
    EXPECT_EQ(tool.dump(), before);

    const ToolRun run = tool.run({QStringLiteral("readings"), QStringLiteral("jyutping"),
                                  QStringLiteral("--song"), QStringLiteral("甲"), QStringLiteral("--apply")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "readings: 甲: 4\n");
    const LibraryState after =
        loadLibrary(tool.dump(), makeSampleSong(Clock::fixed(1)), Clock::fixed(1)).state;
    ASSERT_EQ(after.songs.size(), 2u);
    EXPECT_EQ(after.activeSongId, "id-乙");
    std::vector<std::pair<std::string, std::string>> readings;
    for (const auto& a : after.songs[0].annotations) {
        ASSERT_EQ(a.keys.size(), 1u);
        readings.emplace_back(a.keys.front(), a.text);
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"0-0", "ngan4"}, {"0-1", "hong4"}, {"1-0", "zoeng2"}, {"1-1", "daai6"}};
    EXPECT_EQ(readings, expected);
    EXPECT_NE(tool.dump().find(R"("reading":"jyutping")"), std::string::npos);
    EXPECT_TRUE(after.songs[1].annotations.empty());
    EXPECT_EQ(after.songs[1].updatedAt, 1700000000000);
}
