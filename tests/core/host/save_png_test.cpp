/*
 * Checks that a base64 PNG, with or without its data URL prefix, ends up on disk byte for byte,
 * and that failures come back as an error text while success gives nullopt. A save decodes first,
 * then creates the folders, then writes, so a decoding failure leaves the disk as it was. The
 * tests that save work in a temporary folder, read files back and often count what lies there to
 * catch leftovers. The last one sends the same command through the dispatcher, which checks the
 * arguments before it saves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "core/host/command_dispatcher.hpp"
#include "core/host/save_png.hpp"
#include "tests/shared/temp_dir.hpp"

using namespace cantiva;
using namespace cantiva::testing;
namespace fs = std::filesystem;

namespace {

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    // A file that cannot be opened also reads as an empty string, so a check for empty content
    // needs the entry count beside it.
    ss << in.rdbuf();
    return ss.str();
}

std::vector<fs::path> entries(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        out.push_back(e.path());
    return out;
}

} // namespace

TEST(SavePng, PrefixRemoval) {
    EXPECT_EQ(stripPngDataUrlPrefix("data:image/png;base64,QUJD"), "QUJD");
    // When the text starts with the prefix, later copies of it go too; the next case does not
    // start with it and stays unchanged.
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
    EXPECT_EQ(save_png_base64(target.string(), "QUI="), std::nullopt); // no prefix, shorter content
    EXPECT_EQ(contents(target), "AB");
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
    // The longer file comes first, so bytes left over from it would show after the 256 are
    // written.
    EXPECT_EQ(savePngBytes(target.string(), std::vector<std::uint8_t>(1000, 'x')), std::nullopt);
    EXPECT_EQ(savePngBytes(target.string(), bytes), std::nullopt);
    EXPECT_EQ(contents(target), std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(entries(dir.path).size(), 2u); // the folder and the file: no temporary left behind
}

TEST(SavePng, ABareFileNameIsWrittenInTheCurrentFolder) {
    TempDir dir;
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process, so it is set back right after the save. The
    // save uses EXPECT, as a failed ASSERT would return before that.
    fs::current_path(dir.path);
    EXPECT_EQ(save_png_base64("bare.png", "QUJD"), std::nullopt);
    fs::current_path(before);
    EXPECT_EQ(contents(dir.path / "bare.png"), "ABC");
}

TEST(SavePng, ANameAsLongAsTheFileSystemTakesIsWritten) {
    TempDir dir;
    for (const std::size_t length : {std::size_t(5), std::size_t(243), std::size_t(255)}) {
        SCOPED_TRACE(length);
        // The length includes the 4 bytes of ".png". At 255, the usual limit for a name on Linux,
        // no temporary name made by adding to the target's would fit.
        const fs::path target = dir.path / (std::string(length - 4, 'n') + ".png");
        EXPECT_EQ(save_png_base64(target.string(), "QUJD"), std::nullopt);
        EXPECT_EQ(contents(target), "ABC");
    }
    EXPECT_EQ(entries(dir.path).size(), 3u); // no temporary left behind
}

TEST(SavePng, DecodingFailureTouchesNothing) {
    TempDir dir;
    const fs::path target = dir.path / "missing" / "x.png";
    // A JPEG prefix is not removed, so it reaches the decoder, which stops at the colon: code 58
    // at offset 4. The missing folder is not created, since decoding comes first.
    EXPECT_EQ(save_png_base64(target.string(), "data:image/jpeg;base64,QUJD"),
              "Base64 解码失败: Invalid symbol 58, offset 4.");
    EXPECT_TRUE(entries(dir.path).empty());
}

TEST(SavePng, FolderAndWriteFailuresUseTheirPrefixesAndKeepTheOldFile) {
    TempDir dir;
    { std::ofstream(dir.path / "file") << "x"; }
    const auto folderError = save_png_base64((dir.path / "file" / "sub" / "x.png").string(), "QUJD");
    ASSERT_TRUE(folderError);
    EXPECT_EQ(folderError->rfind("创建目录失败: ", 0), 0u) << *folderError;
    EXPECT_NE(folderError->find(" (os error "), std::string::npos);

    fs::create_directories(dir.path / "folder");
    const auto isFolder = save_png_base64((dir.path / "folder").string(), "QUJD");
    EXPECT_EQ(isFolder, "保存 PNG 失败: " + systemErrorText(EISDIR));

    // A path the system would end at its NUL names another file: refused, both left alone.
    { std::ofstream(dir.path / "victim.txt") << "victim"; }
    // The NUL is added as a counted string, since a plain literal would be cut at it.
    const auto cut =
        save_png_base64((dir.path / "victim.txt").string() + std::string(1, '\0') + "tail.png", "QUJD");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->rfind("保存 PNG 失败: ", 0), 0u) << *cut;
    EXPECT_EQ(contents(dir.path / "victim.txt"), "victim");

    // Root is not held back by permission bits, so the denial could not be provoked.
    if (geteuid() != 0) {
        const fs::path locked = dir.path / "locked";
        fs::create_directories(locked);
        { std::ofstream(locked / "old.png") << "old picture"; }
        // The folder can be listed and entered but takes no new entries. old.png itself keeps its
        // write permission, so the refusal comes from the folder.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        const auto denied = save_png_base64((locked / "old.png").string(), "QUJD");
        EXPECT_EQ(denied, "保存 PNG 失败: " + systemErrorText(EACCES));
        EXPECT_EQ(contents(locked / "old.png"), "old picture");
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
    // With both keys missing, base64Data is the one reported, as it is checked first.
    EXPECT_EQ(error("save_png_base64", args()), "command save_png_base64 missing required key base64Data");
    EXPECT_EQ(error("save_png_base64", args().set("base64Data", "")),
              "command save_png_base64 missing required key filePath");
    EXPECT_EQ(error("save_png_base64", args().set("filePath", "x").set("base64Data", 5)),
              "invalid args `base64Data` for command `save_png_base64`: invalid type: integer `5`, expected "
              "a string");
    // A null counts as a value of the wrong type, not as a missing key.
    EXPECT_EQ(error("save_png_base64", args().set("filePath", nullptr).set("base64Data", "")),
              "invalid args `filePath` for command `save_png_base64`: invalid type: null, expected a string");

    TempDir dir;
    const auto ok = host.invoke(
        "save_png_base64", args().set("filePath", (dir.path / "p.png").string()).set("base64Data", "QUJD"));
    ASSERT_TRUE(std::holds_alternative<json::Value>(ok));
    EXPECT_EQ(std::get<json::Value>(ok).kind(), json::Value::Kind::Null);
    EXPECT_EQ(contents(dir.path / "p.png"), "ABC");
}
