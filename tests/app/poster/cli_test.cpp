// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

#include "core/library/library_ops.hpp"
#include "core/store/data_folder.hpp"
#include "core/store/library_store.hpp"
#include "render/poster_fonts.hpp"
#include "support/test_support.hpp"
#include "tests/shared/store_files.hpp"

namespace cantiva {
namespace {

// The tool is built next to the app: <build>/tools/cantiva-export.
QString toolPath() {
    // The app binary sits one folder below the build root, so dir() followed by a single cdUp()
    // reaches that root. A deeper or flatter build layout needs this path changed with it.
    QDir build = QFileInfo(QStringLiteral(CANTIVA_BINARY)).dir();
    build.cdUp();
    return build.filePath(QStringLiteral("tools/cantiva-export"));
}

// The expectations below lean on this file's content: an active song "练习/一" whose three lines are
// text, empty and text, and a second song "第二首".
const QString kFixture = QStringLiteral(CANTIVA_TEST_DIR "/cli_fixture.json");
// ExitStatusOfMistakesAndFailures spells this folder out again in its own paths, so a change here
// has to be made there too.
constexpr const char* kAppFolder = "com.orrelby.cantiva"; // under XDG_DATA_HOME

// Returns the empty string when the fixture cannot be opened; it does not fail the test itself.
std::string fixtureText() {
    QFile f(kFixture);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// The status stays -1 when no command could be built or the tool did not exit normally. The tests
// expect only 0, 1 or 2, so -1 matches none of them.
struct ToolRun {
    int status = -1;
    QByteArray out, err;
};

// `unprivileged`: where a folder's missing write permission holds (see unprivilegedCommand).
ToolRun runTool(const QStringList& args, const QString& dataHome = {}, bool unprivileged = false) {
    QStringList command = QStringList{toolPath()} + args;
    // When no unprivileged command can be made, value_or leaves the list empty, and the check
    // below turns that into a default ToolRun with status -1.
    if (unprivileged)
        command = testing::unprivilegedCommand(command.takeFirst(), command).value_or(QStringList{});
    if (command.isEmpty())
        return {};
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the tool draw without a display. The rest of the environment is
    // inherited from the test process.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Without a data home the child keeps the inherited XDG_DATA_HOME, where the user's own store
    // may be. Tests that leave it out therefore pass --library.
    if (!dataHome.isEmpty())
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    p.setProcessEnvironment(env);
    // start() takes the list by const reference, so it sees the arguments without the program name
    // whichever of the two expressions is evaluated first.
    p.start(command.takeFirst(), command);
    // -1 waits without a time limit. QProcess buffers both output channels meanwhile, so a long
    // --layout text cannot block the tool.
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

TEST(ExportTool, LayoutPrintsThePosterGeometry) {
    // Stops at once with the expected path when the tool has not been built, before any run gives
    // a less telling failure.
    ASSERT_TRUE(QFileInfo::exists(toolPath())) << toolPath().toStdString();
    const ToolRun run = runTool({QStringLiteral("--library"), kFixture, QStringLiteral("--layout")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject j = QJsonDocument::fromJson(run.out).object();
    // Turns a JSON array of strings into a list that can be compared whole. A value that is no
    // array gives an empty list, so the comparison fails instead of crashing.
    const auto texts = [](const QJsonValue& v) {
        QStringList out;
        for (const QJsonValue item : v.toArray())
            out << item.toString();
        return out;
    };

    // The layout keeps the slash of the song's name; only file names replace it, as the next test
    // shows.
    EXPECT_EQ(j[QStringLiteral("song")].toString(), QStringLiteral("练习/一"));
    EXPECT_EQ(j[QStringLiteral("area")][QStringLiteral("width")].toDouble(), 1000);
    EXPECT_EQ(j[QStringLiteral("export")][QStringLiteral("width")].toDouble(), 1000);
    ASSERT_EQ(j[QStringLiteral("lines")].toArray().size(), 3);
    const QJsonValue first = j[QStringLiteral("lines")][0];
    // The line is centred in a text column 682 wide that starts at 159: four cells of 34 make 136,
    // (682 - 136) / 2 = 273, and 159 + 273 = 432. The later expectations use 432 directly.
    EXPECT_EQ(first[QStringLiteral("x")].toDouble(), 159 + (682 - 4 * 34) / 2);
    EXPECT_EQ(first[QStringLiteral("width")].toDouble(), 136);
    EXPECT_EQ(first[QStringLiteral("height")].toDouble(), 80);
    ASSERT_EQ(first[QStringLiteral("cells")].toArray().size(), 4);
    // Punctuation takes a cell of its own, as wide as the others: the comma is cell 2, so cell 3
    // starts at 432 + 3 * 34 = 534.
    EXPECT_EQ(first[QStringLiteral("cells")][2][QStringLiteral("text")].toString(), QStringLiteral("，"));
    EXPECT_EQ(first[QStringLiteral("cells")][3][QStringLiteral("x")].toDouble(), 432 + 3 * 34);
    EXPECT_EQ(first[QStringLiteral("cells")][3][QStringLiteral("y")].toDouble(),
              first[QStringLiteral("y")].toDouble() + 24);
    EXPECT_TRUE(first[QStringLiteral("cells")][1][QStringLiteral("marked")].toBool());
    const QJsonValue mark = first[QStringLiteral("labels")][0];
    // The centre is counted in cell widths from the line's left edge. 1 gives 432 + 34 = 466, the
    // border between cells 0 and 1, not the middle of cell 1.
    EXPECT_EQ(mark[QStringLiteral("centre")].toDouble(), 1);
    EXPECT_EQ(mark[QStringLiteral("centreX")].toDouble(), 432 + 34);
    EXPECT_EQ(texts(mark[QStringLiteral("classes")]),
              QStringList({QStringLiteral("poster-annotation"), QStringLiteral("poster-annotation-mark"),
                           QStringLiteral("poster-annotation-up-arrow")}));
    // The label's width is its text in the label font plus padding and border.
    const double textWidth = QtTextMeasurer().width(poster::styles::kLabel, "⤴");
    EXPECT_NEAR(mark[QStringLiteral("width")].toDouble(), textWidth + 14, 1e-9);
    // The label's left edge lies half its width before centreX, so the label stays centred on 466
    // however wide its text is.
    EXPECT_NEAR(mark[QStringLiteral("x")].toDouble(), 432 + 34 - (textWidth + 14) / 2, 1e-9);

    // An empty lyric line keeps its own entry and takes 28 px, against 80 for the first line.
    EXPECT_TRUE(j[QStringLiteral("lines")][1][QStringLiteral("empty")].toBool());
    EXPECT_EQ(j[QStringLiteral("lines")][1][QStringLiteral("height")].toDouble(), 28);
    // Lines stack without a gap: the third starts 80 + 28 = 108 px below the first.
    EXPECT_EQ(j[QStringLiteral("lines")][2][QStringLiteral("y")].toDouble(),
              first[QStringLiteral("y")].toDouble() + 80 + 28);
    const QJsonValue note = j[QStringLiteral("lines")][2][QStringLiteral("labels")][0];
    EXPECT_EQ(note[QStringLiteral("y")].toDouble(),
              j[QStringLiteral("lines")][2][QStringLiteral("y")].toDouble() + 59);
    EXPECT_EQ(texts(note[QStringLiteral("classes")]),
              QStringList({QStringLiteral("poster-annotation"), QStringLiteral("poster-annotation-note")}));
}

TEST(ExportTool, WritesPicturesAndNeverTheLibrary) {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString out = dir.filePath(QStringLiteral("out"));

    // From the app's store: its active song, into a folder that does not exist yet.
    const std::filesystem::path store = libraryFileIn(std::filesystem::path(data.toStdString()) / kAppFolder);
    const std::string stored = fixtureText();
    {
        // The block ends the writer's life before the snapshot is taken and the tool opens the
        // store. save() returns something true on failure, hence ASSERT_FALSE.
        const Clock clock = Clock::fixed(1);
        LibraryStore writer(store);
        ASSERT_FALSE(writer.save(loadLibrary(stored, makeSampleSong(clock), clock).state, 2));
    }
    // Taken before the export and compared after it, this shows that reading the active song left
    // the stored document as it was.
    const auto before = testing::storedDocumentIn(store);
    // No --library is given, so the tool finds the store through the data home. The "/" in the
    // song's name becomes "_", since it would otherwise name a subfolder.
    ToolRun run = runTool({QStringLiteral("--out-dir"), out}, data);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/练习_一.png")));
    EXPECT_EQ(testing::storedDocumentIn(store), before);

    // This run writes into the same folder, so it replaces the picture of the run before and adds
    // the second song's.
    run = runTool(
        {QStringLiteral("--library"), kFixture, QStringLiteral("--all"), QStringLiteral("--out-dir"), out});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QImage first(out + QStringLiteral("/练习_一.png"));
    // Pictures are drawn at three times the poster's size: 3 * 1000 = 3000. Pixel (5, 5) lies in
    // the margin and shows the background colour.
    EXPECT_EQ(first.width(), 3000);
    EXPECT_EQ(first.pixelColor(5, 5), QColor(0xf6, 0xea, 0xdf));
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/第二首.png")));

    run = runTool({QStringLiteral("--library"), kFixture, QStringLiteral("--song"), QStringLiteral("第二首"),
                   QStringLiteral("--out"), dir.filePath(QStringLiteral("two.png"))});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("two.png"))));
}

TEST(ExportTool, AnUnusableLibraryExportsNothingNotEvenTheSample) {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString out = dir.filePath(QStringLiteral("out"));
    struct Case {
        const char* name;
        std::optional<QByteArray> library; // the --library file's bytes; nullopt: the store (absent)
    };
    // "empty file" holds a set optional with no bytes, so a file is written and passed. "no store"
    // holds nullopt, so --library is left out and the tool turns to a data home that does not
    // exist.
    const std::vector<Case> cases{
        {"not JSON", QByteArray("songs: none")},
        {"empty file", QByteArray()},
        {"no songs", QByteArray(R"({"songs":[]})")},
        {"no store", std::nullopt},
    };
    for (const Case& c : cases) {
        QStringList source;
        if (c.library) {
            const QString file = dir.filePath(QStringLiteral("library.json"));
            // The cases share one file name, so what the case before wrote has to go. Closing it
            // flushes the bytes before the tool reads them.
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(*c.library);
            f.close();
            source = {QStringLiteral("--library"), file};
        }
        // The second choice asks for the sample song by its name, which would succeed if the tool
        // fell back to the sample library.
        for (const QStringList& what :
             {QStringList{QStringLiteral("--all")},
              QStringList{QStringLiteral("--song"), QStringLiteral("晨光里的小河")}}) {
            const ToolRun run = runTool(source + what + QStringList{QStringLiteral("--out-dir"), out}, data);
            SCOPED_TRACE(std::string(c.name) + " " + what.join(u' ').toStdString());
            EXPECT_EQ(run.status, 1);
            // A line of its own (Qt may warn before it): the prefix, then the cause.
            const QByteArray prefix = "无法读取歌曲库：";
            // The newline put before both strings makes the prefix match only at the start of a
            // line, the first one included. It also keeps the index right for run.err: with
            // "warn\n" ahead of the prefix the match is at 5, which is where the prefix begins in
            // run.err.
            const qsizetype at = ("\n" + run.err).indexOf("\n" + prefix);
            ASSERT_NE(at, -1) << run.err.toStdString();
            // The line has to be longer than the prefix, both counted in bytes, which means that
            // some cause follows the colon.
            EXPECT_GT(run.err.mid(at).split('\n').first().size(), prefix.size()) << "no cause given";
            EXPECT_FALSE(QFileInfo::exists(out)) << "something was written";
        }
    }
    // Checked after all the runs: even the ones that looked for the store must not create its
    // folder by opening it.
    EXPECT_FALSE(QFileInfo::exists(data)) << "the library store was created";
}

TEST(ExportTool, ANulInASongNameNeverNamesAnotherFile) {
    QTemporaryDir dir;
    const QString library = dir.filePath(QStringLiteral("nul.json"));
    QFile f(library);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"songs":[{"id":"a","name":"victim.txt\u0000tail","lyrics":"一"}],"activeSongId":"a"})");
    f.close();
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    QFile victim(out + QStringLiteral("/victim.txt"));
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("keep me");
    victim.close();

    const ToolRun run = runTool(
        {QStringLiteral("--library"), library, QStringLiteral("--all"), QStringLiteral("--out-dir"), out});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), "keep me");
    // The NUL becomes "_" and ".png" follows the whole name. Loading the image also shows that a
    // real picture was written.
    EXPECT_FALSE(QImage(out + QStringLiteral("/victim.txt_tail.png")).isNull());
}

// A store in a folder the user cannot write: SQLite cannot make the WAL index beside it, and the
// tool still exports from it, writing nothing there.
TEST(ExportTool, ExportsFromAStoreInAFolderItCannotWrite) {
    // Root is not held back by a missing write permission, so without a way to drop privileges the
    // test would prove nothing. "true" serves only as a probe here.
    if (!testing::unprivilegedCommand(QStringLiteral("true"), {}))
        GTEST_SKIP() << "running as root without setpriv";
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const std::filesystem::path folder = std::filesystem::path(data.toStdString()) / kAppFolder;
    {
        const Clock clock = Clock::fixed(1);
        LibraryStore writer(libraryFileIn(folder));
        ASSERT_FALSE(writer.save(loadLibrary(fixtureText(), makeSampleSong(clock), clock).state, 2));
    }
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    namespace fs = std::filesystem;
    // Read and enter for everyone, 0555. The tool may run as another user than the owner of these
    // folders, so the "others" bits matter.
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    // QTemporaryDir makes its folder for the owner alone. The tool has to pass through it and the
    // data folder to reach the store, and needs full access to the output folder.
    fs::permissions(dir.path().toStdString(), readOnly | fs::perms::owner_write);
    fs::permissions(data.toStdString(), readOnly | fs::perms::owner_write);
    fs::permissions(out.toStdString(), fs::perms::all);
    // Locked only after the writer has closed the store, and before the listing, which then holds
    // exactly what the tool will find.
    fs::permissions(folder, readOnly);
    const auto before = QDir(QString::fromStdString(folder.string())).entryList(QDir::Files | QDir::Hidden);

    const ToolRun run = runTool({QStringLiteral("--all"), QStringLiteral("--out-dir"), out}, data, true);
    // Write permission comes back before the checks, so that QTemporaryDir can delete the folder's
    // content at the end.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("第二首.png"), QStringLiteral("练习_一.png")}));
    // The listing includes hidden files, so a WAL, index or temporary file left beside the store
    // would show up as a difference.
    EXPECT_EQ(QDir(QString::fromStdString(folder.string())).entryList(QDir::Files | QDir::Hidden), before);
}

TEST(ExportTool, SongsOfOneNameGetNumberedFiles) {
    QTemporaryDir dir;
    const QString library = dir.filePath(QStringLiteral("same.json"));
    QFile f(library);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The two raw strings join into one JSON text with three songs that differ in id and lyrics
    // but share a name.
    f.write(R"({"songs":[{"id":"a","name":"同名","lyrics":"一"},{"id":"b","name":"同名","lyrics":"二"},)"
            R"({"id":"c","name":"同名","lyrics":"三"}],"activeSongId":"a"})");
    f.close();
    const QString out = dir.filePath(QStringLiteral("out"));
    const ToolRun run = runTool(
        {QStringLiteral("--library"), library, QStringLiteral("--all"), QStringLiteral("--out-dir"), out});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The first song keeps the plain name and later ones count from 2. The plain name is listed
    // last because a space sorts before a dot.
    EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("同名 (2).png"), QStringLiteral("同名 (3).png"),
                           QStringLiteral("同名.png")}));
}

// Files named after songs stay in their folder: a link there is refused and its target left alone;
// a file that was there before is replaced with a word about it; a device or a pipe given with --out
// is refused, never replaced by a file.
TEST(ExportTool, NeverWritesThroughALinkNorOverADevice) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    const QString outside = dir.filePath(QStringLiteral("outside.png"));
    ASSERT_TRUE(QDir().mkpath(out));
    {
        QFile target(outside);
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        target.write("mine");
    }
    // A relative link target is resolved from the link's own folder, so "../outside.png" in out/
    // leads to the file beside it.
    ASSERT_TRUE(QFile::link(QStringLiteral("../outside.png"), out + QStringLiteral("/练习_一.png")));
    {
        QFile existing(out + QStringLiteral("/第二首.png"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("old");
    }
    const ToolRun run = runTool(
        {QStringLiteral("--library"), kFixture, QStringLiteral("--all"), QStringLiteral("--out-dir"), out});
    // One refused song makes the whole run end with 1, yet the other song is still exported, as
    // the checks on "第二首.png" show.
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(QString::fromUtf8(run.err).contains(QStringLiteral("不会覆盖链接：") + out +
                                                    QStringLiteral("/练习_一.png")))
        << run.err.toStdString();
    QFile target(outside);
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), "mine");
    // The link must survive as a link: replacing it with a regular file would leave the target
    // alone but still lose what the user had put there.
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("/练习_一.png")).isSymLink());
    EXPECT_EQ(QImage(out + QStringLiteral("/第二首.png")).width(), 3000);
    EXPECT_TRUE(QString::fromUtf8(run.out).contains(QStringLiteral("第二首.png (3000 x ")));
    EXPECT_TRUE(QString::fromUtf8(run.out).contains(QStringLiteral("替换了原有的文件")))
        << run.out.toStdString();

    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    // Opening a pipe for writing blocks until someone reads from it, and nobody does here. The
    // tool has to look at the file type first, or runTool would wait without end.
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    const ToolRun refused = runTool({QStringLiteral("--library"), kFixture, QStringLiteral("--out"), pipe});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("不是普通文件")) << refused.err.toStdString();
    // The word struct is needed because stat is also the name of the function called next.
    struct stat st {};
    ASSERT_EQ(::stat(pipe.toLocal8Bit().constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Texts the library keeps with a lone surrogate escape come out of --layout as the same escape.
TEST(ExportTool, LayoutWritesLoneSurrogatesBackAsEscapes) {
    QTemporaryDir dir;
    const QString library = dir.filePath(QStringLiteral("lone.json"));
    QFile f(library);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"songs":[{"id":"a","name":"n\udc00","lyrics":"\ud83d一\nx\ude00","annotations":[)"
            R"({"id":"m","type":"mark","text":"\ud83d","keys":["0-0"]},)"
            R"({"id":"n","type":"note","text":"低\udfff","keys":["0-1"]}]},)"
            R"({"id":"b","name":"\ud800","lyrics":"\udbff"}],"activeSongId":"a"})");
    f.close();
    for (const bool all : {false, true}) {
        QStringList args{QStringLiteral("--library"), library, QStringLiteral("--layout")};
        if (all)
            args << QStringLiteral("--all");
        const ToolRun run = runTool(args);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(R"("n\udc00")")) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(R"(\ud83d)"));
        // The second song's name may appear only with --all, so one comparison covers both passes
        // of the loop.
        EXPECT_EQ(run.out.contains(R"("\ud800")"), all);
        QJsonParseError error{};
        // The output also has to remain valid JSON with the lone halves in it.
        QJsonDocument::fromJson(run.out, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError);
    }
}

TEST(ExportTool, ExitStatusOfMistakesAndFailures) {
    QTemporaryDir dir;
    // An ordinary file used as a parent folder: creating "file/sub" below it fails for any user,
    // root included, which permissions would not ensure.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString lib = kFixture;
    // Status 2 stands for a command line that makes no sense, 1 for a sensible one that could not
    // be carried out.
    struct Case {
        QStringList args;
        int status;
        const char* stderrHas;
    };
    // Most rows with status 2 name no library, so they would meet the broken store below if it
    // were read first. Getting 2 shows that the arguments are checked before any library is
    // opened.
    const std::vector<Case> cases{
        {{QStringLiteral("--frobnicate")}, 2, "unknown option --frobnicate"},
        {{QStringLiteral("--song")}, 2, "needs a value"},
        {{QStringLiteral("--out-dir"), QString()}, 2, "--out-dir needs a value"},
        {{QStringLiteral("--all"), QStringLiteral("stray")}, 2, "unknown argument stray"},
        {{QStringLiteral("--library"), lib, QStringLiteral("--layout"), QStringLiteral("--out"),
          QStringLiteral("x.png")},
         2,
         "--layout"},
        {{QStringLiteral("--all"), QStringLiteral("--song"), QStringLiteral("x")}, 2, "exclude"},
        {{QStringLiteral("--all"), QStringLiteral("--out"), QStringLiteral("a.png")}, 2, "--out-dir"},
        {{QStringLiteral("--library"), lib, QStringLiteral("--song"), QStringLiteral("无此歌")},
         1,
         "no song named"},
        {{QStringLiteral("--library"), dir.filePath(QStringLiteral("missing.json"))}, 1, "cannot read"},
        {{QStringLiteral("--library"), lib, QStringLiteral("--out-dir"),
          blocker.fileName() + QStringLiteral("/sub")},
         1,
         "创建目录失败"},
        {{}, 1, "cannot read the library store"},
    };
    // A store that is no database: read errors, not an empty library.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("data/com.orrelby.cantiva")));
    // The file must not be empty, since SQLite takes a file of zero bytes for a new, empty
    // database. 4096 bytes of "x" have no valid header. Only the last row, without arguments,
    // reads it.
    QFile junk(dir.filePath(QStringLiteral("data/com.orrelby.cantiva/library.db")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    for (const Case& c : cases) {
        const ToolRun run = runTool(c.args, dir.filePath(QStringLiteral("data")));
        EXPECT_EQ(run.status, c.status) << c.args.join(u' ').toStdString();
        EXPECT_NE(run.err.toStdString().find(c.stderrHas), std::string::npos) << run.err.toStdString();
    }
}

TEST(ExportTool, WritesPdfPages) {
    QTemporaryDir dir;
    // By option, into a folder: every song, each file named after its song with ".pdf".
    ToolRun run = runTool({QStringLiteral("--library"), kFixture, QStringLiteral("--all"),
                           QStringLiteral("--pdf"), QStringLiteral("--page-size"), QStringLiteral("letter"),
                           QStringLiteral("--out-dir"), dir.path()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // With --pdf the folder gets PDF files alone, so the list of pictures has to be empty.
    const QStringList written = QDir(dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    EXPECT_FALSE(written.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.png")}, QDir::Files).isEmpty());
    EXPECT_TRUE(run.out.contains("(Letter, 1 page)")) << run.out.toStdString();
    // By the name given; the paper from the locale (C: A4).
    const QString out = dir.filePath(QStringLiteral("one.PDF"));
    // No --pdf here: the name's ending chooses the format, and the capitals show that its case
    // does not matter.
    run = runTool({QStringLiteral("--library"), kFixture, QStringLiteral("--out"), out});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file starts with this signature, so the check tells it from a picture saved under a
    // PDF name.
    EXPECT_TRUE(file.readAll().startsWith("%PDF-"));
    // Mistakes: the usage and status 2; a destination that cannot be written: status 1.
    for (const QStringList& args :
         {QStringList{QStringLiteral("--pdf"), QStringLiteral("--page-size"), QStringLiteral("A3")},
          QStringList{QStringLiteral("--page-size"), QStringLiteral("A4")},
          QStringList{QStringLiteral("--pdf"), QStringLiteral("--layout")}}) {
        // The three mistakes are a paper size that is not known, a paper size without --pdf, and
        // --pdf together with --layout. Each also prints the usage.
        run = runTool(QStringList{QStringLiteral("--library"), kFixture} + args);
        EXPECT_EQ(run.status, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains("usage: cantiva-export")) << args.join(u' ').toStdString();
    }
    // The folder itself is given as the file to write. The command line is well formed, so the
    // failure comes only at saving and gives 1 with the cause, not 2.
    run = runTool({QStringLiteral("--library"), kFixture, QStringLiteral("--pdf"), QStringLiteral("--out"),
                   dir.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("导出失败：保存 PDF 失败: ")) << run.err.toStdString();
}

} // namespace
} // namespace cantiva
