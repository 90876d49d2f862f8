// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "core/commands/command_dispatcher.hpp"
#include "core/commands/save_png.hpp"
#include "tests/shared/temp_dir.hpp"

using namespace cantiva;
using namespace cantiva::testing;
namespace fs = std::filesystem;

namespace {

// Checks saving a PNG from Base64 text or raw bytes on a real file system, first by direct calls
// and at the end through the host's command dispatcher. Each test works in a temporary folder,
// then compares the returned error, the file's bytes and the number of entries left. That count is
// what reveals a forgotten temporary file. Permission cases need a user whom permissions stop, so
// when the tests run as root the write is done in a child process that gives up its rights and
// sends its error back through a pipe.
std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Goes down into subfolders and lists folders as well as files, so the counts below include both.
std::vector<fs::path> entries(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        out.push_back(e.path());
    return out;
}

} // namespace

TEST(SavePng, PrefixRemoval) {
    EXPECT_EQ(stripPngDataUrlPrefix("data:image/png;base64,QUJD"), "QUJD");
    // Once the text starts with the prefix, a later copy of it goes too: "QU", prefix, "JD"
    // becomes "QUJD". The next check shows that text starting otherwise is left whole, even with
    // the prefix at its end.
    EXPECT_EQ(stripPngDataUrlPrefix("data:image/png;base64,QU"
                                    "data:image/png;base64,JD"),
              "QUJD");
    EXPECT_EQ(stripPngDataUrlPrefix("QUJDdata:image/png;base64,"), "QUJDdata:image/png;base64,");
    EXPECT_EQ(stripPngDataUrlPrefix("data:image/png;base64,"), "");
}

TEST(SavePng, WritesDecodedBytesCreatingFoldersAndReplacingOldContent) {
    TempDir dir;
    const fs::path target = dir.path / "a" / "b" / "poster.png";
    EXPECT_EQ(save_png_base64(target.string(), "data:image/png;base64,QUJDREVG"), std::nullopt);
    EXPECT_EQ(contents(target), "ABCDEF");
    // Two bytes over six: had the old content not been cut, "ABCDEF" would read "ABCDEF" with a
    // new start instead of "AB".
    EXPECT_EQ(save_png_base64(target.string(), "QUI="), std::nullopt); // no prefix, shorter content
    EXPECT_EQ(contents(target), "AB");
    // A prefix with nothing behind it is no error; it leaves an empty file in place of the old
    // one.
    EXPECT_EQ(save_png_base64(target.string(), "data:image/png;base64,"), std::nullopt);
    EXPECT_EQ(contents(target), "");
    EXPECT_EQ(entries(dir.path).size(), 3u); // a, a/b, the file: no temporary left behind
}

TEST(SavePng, BytesAreWrittenAsTheyAreOverAnOldFile) {
    TempDir dir;
    const fs::path target = dir.path / "new" / "poster.png";
    std::vector<std::uint8_t> bytes(256);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i); // NUL, CR, LF and high bytes pass untouched
    // The old file is longer than the 256 bytes that follow, so a tail left from it would show in
    // the comparison.
    EXPECT_EQ(savePngBytes(target.string(), std::vector<std::uint8_t>(1000, 'x')), std::nullopt);
    EXPECT_EQ(savePngBytes(target.string(), bytes), std::nullopt);
    EXPECT_EQ(contents(target), std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(entries(dir.path).size(), 2u); // the folder and the file: no temporary left behind
}

// A bare name has no parent folder in it, so there is none to create, and this must not count as a
// failure.
TEST(SavePng, ABareFileNameIsWrittenInTheCurrentFolder) {
    TempDir dir;
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process, so it is put back before the result is
    // checked and before the temporary folder goes away.
    fs::current_path(dir.path);
    EXPECT_EQ(save_png_base64("bare.png", "QUJD"), std::nullopt);
    fs::current_path(before);
    EXPECT_EQ(contents(dir.path / "bare.png"), "ABC");
}

TEST(SavePng, ANameAsLongAsTheFileSystemTakesIsWritten) {
    TempDir dir;
    for (const std::size_t length : {std::size_t(5), std::size_t(243), std::size_t(255)}) {
        SCOPED_TRACE(length);
        // The four characters of ".png" are part of the length: 5 gives "n.png", 255 gives 251
        // times "n" and the ending. A temporary name made by adding to such a long name would no
        // longer fit.
        const fs::path target = dir.path / (std::string(length - 4, 'n') + ".png");
        EXPECT_EQ(save_png_base64(target.string(), "QUJD"), std::nullopt);
        EXPECT_EQ(contents(target), "ABC");
    }
    EXPECT_EQ(entries(dir.path).size(), 3u); // no temporary left behind
}

TEST(SavePng, DecodingFailureTouchesNothing) {
    TempDir dir;
    const fs::path target = dir.path / "missing" / "x.png";
    // Only the png prefix is taken off, so the decoder meets the ":" (58) after "data". Decoding
    // comes before the folder is made, hence "missing" must not exist afterwards.
    EXPECT_EQ(save_png_base64(target.string(), "data:image/jpeg;base64,QUJD"),
              "Base64 解码失败: Invalid symbol 58, offset 4.");
    EXPECT_TRUE(entries(dir.path).empty());
}

TEST(SavePng, FolderAndWriteFailuresUseTheirPrefixesAndKeepTheOldFile) {
    TempDir dir;
    { std::ofstream(dir.path / "file") << "x"; }
    // "file" is a regular file, so no folder can be made beneath it and the error comes from the
    // folder step, not from the write.
    const auto folderError = save_png_base64((dir.path / "file" / "sub" / "x.png").string(), "QUJD");
    ASSERT_TRUE(folderError);
    // rfind with position 0 can match only at the start, which makes this a "starts with" check;
    // the system's own wording after the prefix is left open.
    EXPECT_EQ(folderError->rfind("创建目录失败: ", 0), 0u) << *folderError;
    EXPECT_NE(folderError->find(" (os error "), std::string::npos);

    fs::create_directories(dir.path / "folder");
    const auto isFolder = save_png_base64((dir.path / "folder").string(), "QUJD");
    EXPECT_EQ(isFolder, "保存 PNG 失败: " + systemErrorText(EISDIR));

    // A path the system would end at its NUL names another file: refused, both left alone.
    { std::ofstream(dir.path / "victim.txt") << "victim"; }
    // The std::string carries the NUL and the tail, but a system call would stop at the NUL and
    // overwrite victim.txt.
    const auto cut =
        save_png_base64((dir.path / "victim.txt").string() + std::string(1, '\0') + "tail.png", "QUJD");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->rfind("保存 PNG 失败: ", 0), 0u) << *cut;
    EXPECT_EQ(contents(dir.path / "victim.txt"), "victim");

    // Root is not held back by permission bits, so this part would fail for it.
    if (geteuid() != 0) {
        const fs::path locked = dir.path / "locked";
        fs::create_directories(locked);
        // Read and execute let the folder be listed and entered, but no new entry can be made in
        // it.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        const auto denied = save_png_base64((locked / "new.png").string(), "QUJD");
        EXPECT_EQ(denied, "保存 PNG 失败: " + systemErrorText(EACCES));
        EXPECT_FALSE(fs::exists(locked / "new.png"));
    }
}

namespace {

// Runs `write` as a user whom permissions stop: as it is, or in a child turned into "nobody" when
// the tests run as root. The error text it returned ("" for none), or nullopt when that could not
// be done.
std::optional<std::string> asUnprivileged(const std::function<std::optional<std::string>()>& write) {
    // Success becomes an empty text here, because nullopt is kept for "could not be tried".
    const auto text = [&] { return write().value_or(""); };
    if (geteuid() != 0)
        return text();
    int channel[2];
    if (pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        ::close(channel[0]);
        // The order matters: groups and group id are given up first, since after setuid the
        // process no longer has the right to change them. If one step fails the child must not go
        // on, or it would write with root's rights.
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        const std::string reply = text();
        const bool sent = ::write(channel[1], reply.data(), reply.size()) == ssize_t(reply.size());
        // _exit ends the child at once, without the destructors and exit handlers copied from the
        // parent, so the child neither removes the shared temporary folder nor goes on with the
        // tests.
        _exit(sent ? 0 : 3);
    }
    ::close(channel[1]);
    std::string reply;
    char buffer[512];
    // The loop ends when read returns 0, which happens only once every write end is closed. That
    // is why the parent closed its own copy first; otherwise it would wait forever.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        reply.append(buffer, std::size_t(n));
    ::close(channel[0]);
    int status = 0;
    // A failed fork is noticed only here: with no child, the read above ends at once. Any exit
    // status but 0 means the reply is missing or incomplete, so it is dropped.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return reply;
}

} // namespace

// The write goes where opening the path for writing would: through links, into a writable file
// whose folder takes no new file, never into a file that may not be written.
TEST(SavePng, WritesWhereOpeningThePathForWritingWould) {
    enum class Link { None, Absolute, Relative };
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const auto readWrite = readOnly | fs::perms::owner_write;
    struct Case {
        const char* name;
        std::optional<fs::perms> oldFile; // the destination's file before, when there is one
        bool lockedFolder;                // its folder without write permission
        Link link;                        // the path given is a link to the destination
        std::string error;                // "" for success
    };
    const std::string denied = "保存 PNG 失败: " + systemErrorText(EACCES);
    const Case cases[] = {
        {"read-only file", readOnly, false, Link::None, denied},
        {"writable file in a locked folder", readWrite, true, Link::None, ""},
        {"new file in a locked folder", std::nullopt, true, Link::None, denied},
        {"file of owner-only permission", fs::perms::owner_read | fs::perms::owner_write, false, Link::None,
         ""},
        {"link to a file", readWrite, false, Link::Absolute, ""},
        {"relative link to a file not there yet", std::nullopt, false, Link::Relative, ""},
        {"link to a read-only file", readOnly, false, Link::Relative, denied},
        {"link to a writable file in a locked folder", readWrite, true, Link::Absolute, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The unprivileged user has to pass through this folder to reach the ones below.
        fs::permissions(dir.path, fs::perms::all);
        const fs::path folder = dir.path / "real", links = dir.path / "links";
        const fs::path real = folder / "poster.png";
        fs::create_directories(folder);
        fs::create_directories(links);
        if (c.oldFile)
            std::ofstream(real) << "old picture";
        fs::path given = real;
        if (c.link != Link::None) {
            given = links / "poster.png";
            // A relative link is resolved from the folder it lies in, so "../real/poster.png"
            // leads from links to real. The target need not exist yet.
            fs::create_symlink(c.link == Link::Absolute ? real : fs::path("../real/poster.png"), given);
        }
        // As root, the files are handed to the user the child turns into, so the owner bits set
        // below apply to it. The link itself is not in the list, as it is reached through its
        // target.
        for (const fs::path& p : {folder, links, real})
            if (fs::exists(p) && geteuid() == 0 && chown(p.c_str(), 65534, 65534) != 0)
                GTEST_SKIP() << "cannot hand the files to nobody";
        // Set after the old content is written, for a read-only file could not be opened for
        // writing by an ordinary user. The folder is locked last for the same reason: its file has
        // to be made first.
        if (c.oldFile)
            fs::permissions(real, *c.oldFile);
        if (c.lockedFolder)
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);

        const auto error = asUnprivileged([&] { return save_png_base64(given.string(), "QUJD"); });
        // Unlocked before any check or skip, so that the result can be read and the temporary
        // folder removed on each way out.
        fs::permissions(folder, fs::perms::owner_all);
        if (!error)
            GTEST_SKIP() << "cannot run as an unprivileged user";
        EXPECT_EQ(*error, c.error);
        // Success shows the new bytes, a refused write the old ones, and a refused new file must
        // not exist at all.
        EXPECT_EQ(fs::exists(real) ? contents(real) : "<none>", c.error.empty() ? "ABC"
                                                                : c.oldFile     ? "old picture"
                                                                                : "<none>");
        // The new content takes over the old permissions: an owner-only file does not become
        // readable by others through being saved again.
        if (c.oldFile) {
            EXPECT_EQ(fs::status(real).permissions(), *c.oldFile);
        }
        // The write must go through the link; replacing the link by a file would leave the
        // destination unchanged.
        if (c.link != Link::None) {
            EXPECT_TRUE(fs::is_symlink(given));
        }
        // The two folders, the link, the file: no temporary left behind.
        EXPECT_EQ(entries(dir.path).size(), 2u + (c.link != Link::None) + fs::exists(real));
    }
}

TEST(HostDispatcher, ChecksArgumentsInOrderAndRejectsUnknownCommands) {
    const CommandDispatcher host = makeHostDispatcher();
    const auto error = [&](const std::string& name, const json::Value& args) {
        const auto reply = host.invoke(name, args);
        return std::holds_alternative<CommandError>(reply) ? std::get<CommandError>(reply).text : "<ok>";
    };
    const auto args = [] { return json::Value::object(); };
    EXPECT_EQ(error("open_file", args()), "Command open_file not found");
    // With both keys absent, base64Data is the one reported, so it is looked up first. In the next
    // check it is present, though empty, and filePath is reported.
    EXPECT_EQ(error("save_png_base64", args()), "command save_png_base64 missing required key base64Data");
    EXPECT_EQ(error("save_png_base64", args().set("base64Data", "")),
              "command save_png_base64 missing required key filePath");
    EXPECT_EQ(error("save_png_base64", args().set("filePath", "x").set("base64Data", 5)),
              "invalid args `base64Data` for command `save_png_base64`: invalid type: integer `5`, expected "
              "a string");
    // A key holding null counts as present: the fault is its type, not a missing key.
    EXPECT_EQ(error("save_png_base64", args().set("filePath", nullptr).set("base64Data", "")),
              "invalid args `filePath` for command `save_png_base64`: invalid type: null, expected a string");

    TempDir dir;
    const auto ok = host.invoke(
        "save_png_base64", args().set("filePath", (dir.path / "p.png").string()).set("base64Data", "QUJD"));
    ASSERT_TRUE(std::holds_alternative<json::Value>(ok));
    // A successful save has nothing to tell, so the reply is a JSON null rather than an error.
    EXPECT_EQ(std::get<json::Value>(ok).kind(), json::Value::Kind::Null);
    EXPECT_EQ(contents(dir.path / "p.png"), "ABC");
}
