// cantiva-library run as a user would: dump, restore, list-aside and recover on a real store.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

#include "core/library/library_ops.hpp"
#include "core/store/data_folder.hpp"
#include "core/store/instance_lock.hpp"
#include "core/store/library_store.hpp"
#include "support/test_support.hpp"

using namespace cantiva;
using namespace cantiva::testing;

namespace {

struct ToolRun {
    int status = -1;
    std::string out, err;
};

struct Tool {
    QTemporaryDir home;
    std::filesystem::path folder() const { return std::filesystem::path(home.path().toStdString()) / "data"; }

    ToolRun run(const QStringList& args) const {
        const QString binary = QFileInfo(QStringLiteral(CANTIVA_BINARY))
                                   .dir()
                                   .filePath(QStringLiteral("../tools/cantiva-library"));
        QProcess p;
        p.start(binary, QStringList(args)
                            << QStringLiteral("--data-dir") << QString::fromStdString(folder().string()));
        p.waitForFinished(30000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
    }
    std::string dump() const { return run({QStringLiteral("dump")}).out; }
};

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
        ASSERT_FALSE(store.save(store.load(makeSampleSong(clock), clock).result.state, 2));
    }
    EXPECT_EQ(tool.dump(), mine);

    const std::string theirs = library({"丙"});
    const std::string file = (tool.folder() / "theirs.json").string();
    std::ofstream(file) << theirs;
    const ToolRun restored = tool.run({QStringLiteral("restore"), QString::fromStdString(file)});
    ASSERT_EQ(restored.status, 0) << restored.err;
    EXPECT_EQ(tool.dump(), theirs);

    const ToolRun listed = tool.run({QStringLiteral("list-aside")});
    ASSERT_EQ(listed.status, 0);
    const auto at = listed.out.find("melodex-state-v1.before-restore.");
    ASSERT_NE(at, std::string::npos) << listed.out;
    const std::string key = listed.out.substr(at, listed.out.find('\t', at) - at);
    const std::string row = listed.out.substr(at, listed.out.find('\n', at) - at);
    EXPECT_EQ(row.substr(row.rfind('\t') + 1), "2");                                          // songs
    EXPECT_NE(row.find('\t' + std::to_string(mine.size()) + '\t'), std::string::npos) << row; // bytes

    ASSERT_EQ(tool.run({QStringLiteral("recover"), QString::fromStdString(key)}).status, 0);
    EXPECT_EQ(tool.dump(), mine);

    const ToolRun out =
        tool.run({QStringLiteral("dump"), QStringLiteral("--out"), QString::fromStdString(file)});
    ASSERT_EQ(out.status, 0);
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), mine);
}

TEST(LibraryTool, RefusesWhatItMustNotDo) {
    Tool tool;
    const std::string mine = library({"甲"});
    seedLegacyStore(libraryFileIn(tool.folder()), mine);
    const std::string broken = (tool.folder() / "broken.json").string();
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
        ASSERT_EQ(InstanceLock::acquire(lockFileIn(tool.folder()), app, error),
                  InstanceLock::Outcome::Acquired);
        const ToolRun refused = tool.run({QStringLiteral("restore"), QString::fromStdString(good)});
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.err.find("running"), std::string::npos);
        EXPECT_EQ(tool.dump(), mine); // reading goes on while it runs
    }
    EXPECT_EQ(tool.dump(), mine);
}
