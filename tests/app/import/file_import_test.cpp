// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Lyrics files into the app: dropped on the real window (one undoable step), refused files told in
// one box, the add-song dialog's file button, and Qt's decoders for the legacy encodings.
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QQuickItem>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>

#include "core/import/lyrics_import.hpp"
#include "qtcore/legacy_text_decoder.hpp"
#include "support/test_support.hpp"
#include "tests/shared/library_fixture.hpp"

using namespace cantiva;
using namespace cantiva::testing;

namespace {

// Feeds files, by their paths, through the app's three ways in (a drop on the window, a direct
// call on the state, the dialog's button) and then tests the decoders alone. ImportApp holds the
// state and a scripted dialog object: tests queue the answers to its file requests and read back
// the messages it was asked to show. Results are checked in the library, in the stored document
// and in the shown list, which may lag behind the state. Fixture files supply the encoded bytes;
// small files are written on the spot.
const QString kFixtures = QStringLiteral(CANTIVA_TEST_DIR "/../../core/import/fixtures/");
// The text expected from both the GBK and the UTF-16 fixture: plain \n between lines and none at
// the end.
constexpr const char* kMoon = "你问我爱你有多深\n我爱你有几分\n我的情也真 我的爱也真\n月亮代表我的心";

// B, the second song, is active, so both the jump to an imported song and the return on undo can
// be seen.
const std::string kLibrary = LibraryFixture{{{"A", "甲", ""}, {"B", "乙", ""}}, "B"}.json();

// The app over the library above, with a clock whose ids differ from song to song.
struct ImportApp {
    AppFixture fx{kLibrary};
    ImportApp() {
        // The fixture's own state goes first, so that it is gone before the new one opens the same
        // database file.
        fx.state.reset();
        // The count sits behind a shared pointer so that copies of the clock go on from one
        // another; a count held by value would restart in each copy and repeat ids. The time
        // itself stands still.
        auto counter = std::make_shared<std::uint64_t>(0);
        Clock clock{[] { return std::int64_t{1700000000000}; }, [counter] { return ++*counter; }};
        fx.state =
            std::make_unique<AppState>(std::make_unique<LibraryStore>(fx.dbFile()), clock, &fx.dialogs);
        // The instance set earlier was destroyed by the reset, so the replacement has to be
        // registered before any window is loaded.
        AppState::setInstance(fx.state.get());
    }
    AppState& state() { return *fx.state; }
    QStringList names() const {
        QStringList out;
        for (const Song& s : fx.state->library().songs)
            out << QString::fromStdString(s.name);
        return out;
    }
};

QString writeFile(const QTemporaryDir& dir, const QString& name, const std::string& bytes) {
    const QString path = dir.filePath(name);
    // Binary mode keeps \r\n as given. The temporary stream closes at the end of the statement, so
    // the file is complete when its path is returned.
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
    return path;
}

// A drag from another program entering the window and dropping there, through the window's own
// event delivery (QTest has no real drag and drop between programs).
void dropFiles(QQuickWindow* window, const QStringList& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    // Two thirds across and half way down: (800, 400) in a 1200 x 800 window.
    const QPoint at(window->width() * 2 / 3, window->height() / 2);
    // Qt Quick hands a drop to an item that has taken the drag, so enter and move must come before
    // it. sendEvent returns after delivery, which lets all three events point at the mime data on
    // this stack.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    QCoreApplication::processEvents();
}

QStringList shownSongNames(const LoadedUi& ui) {
    // Read from the items on screen and not from the library, so it shows whether the list has
    // followed the state.
    QStringList names;
    for (QQuickItem* item : ui.shownTopToBottom(QStringLiteral("song-item-wrap")))
        names << item->property("name").toString();
    return names;
}

void click(const LoadedUi& ui, QQuickItem* item) {
    // A failed ASSERT leaves only this helper: the failure is recorded, nothing is clicked, and
    // the calling test goes on.
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.centreOf(item));
    QCoreApplication::processEvents();
}

} // namespace

TEST(FileImport, ThreeFilesDroppedOnTheWindowAreOneUndoableStep) {
    ImportApp app;
    QTemporaryDir dir;
    const QString night =
        writeFile(dir, QStringLiteral("夜曲.txt"), "一群嗜血的蚂蚁\r\n被腐肉所吸引\r\n\r\n");
    LoadedUi ui(app.state());
    ASSERT_NE(ui.window, nullptr);

    dropFiles(ui.window,
              {kFixtures + QStringLiteral("gbk.lrc"), kFixtures + QStringLiteral("utf16le.lrc"), night});
    EXPECT_EQ(app.names(), (QStringList{QStringLiteral("月亮代表我的心"), QStringLiteral("月亮代表我的心"),
                                        QStringLiteral("夜曲"), QStringLiteral("甲"), QStringLiteral("乙")}));
    const LibraryState& lib = app.state().library();
    EXPECT_EQ(lib.activeSongId, lib.songs[0].id);
    EXPECT_EQ(lib.songs[0].lyrics, kMoon);
    EXPECT_EQ(lib.songs[1].lyrics, kMoon);
    EXPECT_EQ(lib.songs[2].lyrics, "一群嗜血的蚂蚁\n被腐肉所吸引");
    EXPECT_TRUE(app.fx.dialogs.messages.isEmpty());
    EXPECT_NE(app.fx.storedDocument()->find("夜曲"), std::string::npos);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownSongNames(ui).size() == 5; }));
    EXPECT_EQ(shownSongNames(ui).first(), QStringLiteral("月亮代表我的心"));
    EXPECT_EQ(ui.find(QStringLiteral("current-song-name"))->property("text").toString(),
              QStringLiteral("月亮代表我的心"));

    app.state().history().undo();
    EXPECT_EQ(app.names(), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
    EXPECT_EQ(app.state().library().activeSongId, "B");
    EXPECT_FALSE(app.state().history().canUndo());
    app.state().history().redo();
    EXPECT_EQ(app.names().size(), 5);
}

TEST(FileImport, RefusedFilesAreToldInOneBoxAndTheOthersAdded) {
    ImportApp app;
    QTemporaryDir dir;
    const QString big = writeFile(dir, QStringLiteral("big.txt"), std::string(2 * 1024 * 1024, 'a'));
    app.state().importer().importFilePaths(
        {kFixtures + QStringLiteral("binary.bin"), kFixtures + QStringLiteral("shift_jis.lrc"), big});
    EXPECT_EQ(app.names(),
              (QStringList{QStringLiteral("さくら"), QStringLiteral("甲"), QStringLiteral("乙")}));
    EXPECT_EQ(app.fx.dialogs.messages,
              QStringList{QStringLiteral(
                  "无法导入《binary.bin》：不是文本文件\n无法导入《big.txt》：文件超过 1 MiB")});

    // Nothing importable: nothing changes, nothing becomes a step.
    ImportApp untouched;
    const auto stored = untouched.fx.storedDocument();
    untouched.state().importer().importFilePaths({kFixtures + QStringLiteral("binary.bin")});
    EXPECT_EQ(untouched.names(), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
    EXPECT_FALSE(untouched.state().history().canUndo());
    EXPECT_EQ(untouched.fx.storedDocument(), stored);
    EXPECT_EQ(untouched.fx.dialogs.messages,
              QStringList{QStringLiteral("无法导入《binary.bin》：不是文本文件")});
}

TEST(FileImport, TheAddDialogsFileButtonFillsTheDrafts) {
    ImportApp app;
    LoadedUi ui(app.state());
    ASSERT_NE(ui.window, nullptr);
    click(ui, ui.find(QStringLiteral("add-song-button")));
    QQuickItem* button = ui.find(QStringLiteral("song-dialog-import"));
    QQuickItem* name = ui.find(QStringLiteral("dialog-name-input"));
    QQuickItem* lyrics = ui.find(QStringLiteral("dialog-lyrics-textarea"));
    ASSERT_TRUE(button && name && lyrics);
    ASSERT_TRUE(button->isVisible());

    // One answer for each click on the button: first two files, then one that is refused.
    app.fx.dialogs.openAnswers = {
        {kFixtures + QStringLiteral("gbk.lrc"), kFixtures + QStringLiteral("shift_jis.lrc")},
        {kFixtures + QStringLiteral("binary.bin")}};
    click(ui, button);
    ASSERT_EQ(app.fx.dialogs.openRequests.size(), 1);
    const FileFilter filter = app.fx.dialogs.openRequests[0].value(0);
    EXPECT_EQ(filter.name, QStringLiteral("歌词文件"));
    EXPECT_EQ(filter.extensions, (QStringList{QStringLiteral("txt"), QStringLiteral("lrc")}));
    // Of the two files chosen, the first fills the drafts.
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("月亮代表我的心"));
    EXPECT_EQ(lyrics->property("text").toString(), QString::fromUtf8(kMoon));
    EXPECT_EQ(app.names(), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")})); // only drafts so far

    click(ui, button); // a refused file leaves the drafts as they are
    EXPECT_EQ(app.fx.dialogs.messages, QStringList{QStringLiteral("无法导入《binary.bin》：不是文本文件")});
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("月亮代表我的心"));

    // The drafts stay editable after an import: the song gets the changed name but the file's
    // lyrics.
    name->setProperty("text", QStringLiteral("月亮代表我的心（现场）"));
    click(ui, ui.find(QStringLiteral("song-dialog-submit")));
    EXPECT_EQ(app.names().first(), QStringLiteral("月亮代表我的心（现场）"));
    EXPECT_EQ(app.state().library().songs[0].lyrics, kMoon);

    // Renaming has no file button.
    QQuickItem* first = ui.shownTopToBottom(QStringLiteral("song-item-wrap")).value(0);
    ASSERT_NE(first, nullptr);
    // Every row has a button of this name; the one inside the first row is wanted.
    for (QQuickItem* more : ui.findAll(QStringLiteral("song-more-button")))
        if (first->isAncestorOf(more))
            click(ui, more);
    click(ui, ui.findLastShown(QStringLiteral("song-menu-rename")));
    ASSERT_EQ(ui.find(QStringLiteral("song-dialog"))->property("visible").toBool(), true);
    // The button found earlier still serves here, because renaming opens the same dialog with the
    // button hidden.
    EXPECT_FALSE(button->isVisible());
}

TEST(FileImport, QtDecodesTheLegacyEncodings) {
    const struct {
        const char* file;
        const char* firstLine;
    } cases[] = {
        {"gbk.lrc", "你问我爱你有多深"},          {"gb18030.lrc", "你问我爱你有多深"},
        {"big5.lrc", "你問我愛你有多深"},         {"shift_jis.lrc", "さくら さくら 弥生の空は 見わたす限り"},
        {"euc_kr.lrc", "아리랑 아리랑 아라리요"},
    };
    for (const auto& c : cases) {
        const import::FileImport r =
            import::importLyricsFile((kFixtures + QLatin1String(c.file)).toStdString(), decodeLegacyText);
        ASSERT_TRUE(r.lyrics) << c.file << ": " << r.refusal;
        // Comparing the first line is enough to show that the right encoding was picked. Were
        // there no line break, find would give npos and substr the whole text.
        EXPECT_EQ(r.lyrics->lyrics.substr(0, r.lyrics->lyrics.find('\n')), c.firstLine) << c.file;
    }
    // An unknown encoding name yields no text, not a fallback to some other decoder.
    EXPECT_FALSE(decodeLegacyText("abc", "NO-SUCH-ENCODING"));

    // Strict, so that trying GB18030 and Big5 on a line tells something.
    EXPECT_FALSE(decodeLegacyText("\xB0\xA1\xB0", "GB18030")); // cut short
    // A lead byte followed by a space is no character: the whole input is refused, with no
    // replacement character put in.
    EXPECT_FALSE(decodeLegacyText("\x81\x20", "GB18030"));
    EXPECT_FALSE(decodeLegacyText("\xA4\x40\xA4", "BIG5"));
    EXPECT_FALSE(decodeLegacyText("\xA4\x20", "BIG5"));
}

// Qt's Big5 is Windows' code page 950, not iconv's: the short lines still come out right.
TEST(FileImport, ShortChineseLinesWithQtsDecoders) {
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"\xB4\xF3\xBA\xA3\xB0\xA1 \xB9\xCA\xCF\xE7\r\n", "大海啊 故乡\r\n"}, // GBK
        {"\xB3\xA3\xBB\xD8\xBC\xD2\xBF\xB4\xBF\xB4", "常回家看看"},
        {"\xA4\x6A\xAE\xFC\xB0\xDA \xAC\x47\xB6\x6D\r\n", "大海啊 故鄉\r\n"}, // Big5
        {"\xB2\xA2\xBB\x65\xBB\x65", "甜蜜蜜"},
        {"\xB4\xB8\xA4\xD1", "晴天"},
    };
    // No encoding is passed, so it has to be worked out from these few bytes. Line breaks come
    // back untouched at this level, \r\n included. A refusal turns into "<refused>" and shows as a
    // plain mismatch.
    for (const auto& c : cases)
        EXPECT_EQ(import::decodeLyricsBytes(c.bytes, decodeLegacyText).text.value_or("<refused>"), c.text)
            << c.text;
}
