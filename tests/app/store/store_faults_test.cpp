// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The library survives the store's faults while the app runs: a write lock over typing, a full
// disk, a store held through start-up, a read-only folder, and quitting while writes still fail.
// Every case ends with what the user had or typed either stored or kept beside the store.
#include <QQuickItem>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

#include "app/state/close_guard.hpp"
#include "core/library/library_ops.hpp"
#include "core/songs/song_ops.hpp"
#include "support/test_support.hpp"
#include "tests/shared/scoped_mount.hpp"
#include "tests/shared/temp_dir.hpp"

using namespace cantiva;
using namespace cantiva::testing;
namespace fs = std::filesystem;

namespace {

const QString kFailurePrefix = QStringLiteral("歌曲库保存失败：");
const QString kFailureSuffix = QStringLiteral("。修改仍保留在程序中，恢复后会自动保存。");

LibraryState usersLibrary() {
    LibraryState s;
    for (const char* n : {"mine", "yours"}) {
        Song song;
        song.id = n;
        song.name = n;
        song.lyrics = std::string("lyrics of ") + n;
        song.createdAt = song.updatedAt = 5;
        s.songs.push_back(song);
    }
    s.activeSongId = "mine";
    return s;
}

// A store in its current form holding the user's library.
std::string seedStore(const fs::path& file) {
    LibraryStore store(file, [](const std::string&) {});
    store.load(makeSampleSong(Clock::fixed(1)), Clock::fixed(1));
    EXPECT_FALSE(store.save(usersLibrary(), 1));
    return serializeLibrary(usersLibrary());
}

// Another program's connection, holding the store as `sql` leaves it.
struct Holder {
    sqlite3* db = nullptr;
    Holder(const fs::path& file, const char* sql) {
        sqlite3_open(file.string().c_str(), &db);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    }
    ~Holder() { sqlite3_close(db); }
};

template <typename Pred> bool waitUntil(Pred pred, int ms = 8000) {
    for (int waited = 0; !pred() && waited < ms; waited += 20)
        QTest::qWait(20);
    return pred();
}

std::vector<std::string> namesOf(const LibraryState& state) {
    std::vector<std::string> names;
    for (const Song& s : state.songs)
        names.push_back(s.name);
    return names;
}

struct App {
    explicit App(const fs::path& file)
        : state(std::make_unique<LibraryStore>(file, [](const std::string&) {}), Clock::system(), &dialogs) {
        AppState::setInstance(&state);
    }
    RecordingDialogs dialogs;
    AppState state;
};

// The user's library in a store, the app over it in its window, started and guarded as main() does.
struct OpenWindow {
    TempDir dir;
    fs::path file = dir.path / "library.db";
    std::string stored = seedStore(file);
    App app{file};
    LoadedUi ui{app.state, {1280, 900}};
    std::optional<CloseGuard> guard;
    OpenWindow() {
        app.state.saveInitial();
        if (ui.window)
            guard.emplace(ui.window, app.state, app.dialogs);
    }
};

void typeIntoLyrics(LoadedUi& ui, const char* keys) {
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.centreOf(ui.find(QStringLiteral("lyrics-textarea"))));
    QTest::keyClick(ui.window, Qt::Key_End, Qt::ControlModifier);
    for (const char* k = keys; *k; ++k)
        QTest::keyClick(ui.window, *k);
}

} // namespace

// The write lock of another program over one typed character: the notice shows inside the window
// (no box takes the next keys), and a normal close after the lock is gone stores the character.
TEST(StoreFaults, TypingUnderAWriteLockIsStoredAtClose) {
    OpenWindow w;
    ASSERT_TRUE(w.ui.window);
    const fs::path& file = w.file;
    App& app = w.app;
    LoadedUi& ui = w.ui;
    auto* notice = ui.find(QStringLiteral("store-notice"));
    auto* header = ui.find(QStringLiteral("main-header"));
    auto* page = ui.find(QStringLiteral("page"));
    ASSERT_TRUE(notice && header && page);
    EXPECT_FALSE(notice->isVisible());
    const QPointF headerAt = header->mapToScene({0, 0});
    {
        Holder other(file, "BEGIN IMMEDIATE; UPDATE library SET value = value WHERE 0;");
        typeIntoLyrics(ui, "x");
        typeIntoLyrics(ui, "y");
        // The notice lies over the column: nothing under it moves, and it stays in sight when the
        // page is scrolled.
        EXPECT_EQ(header->mapToScene({0, 0}), headerAt);
        page->setProperty("contentY", 600);
        const QRectF shown(notice->mapToScene({0, 0}), notice->size());
        EXPECT_TRUE(QRectF(QPointF(), ui.window->size()).contains(shown)) << shown.y();
        EXPECT_GT(shown.height(), 20);
        page->setProperty("contentY", 0);
        EXPECT_EQ(activeSong(app.state.library()).lyrics, "lyrics of minexy");
        EXPECT_TRUE(app.state.storeKeeper().noticeDanger());
        EXPECT_TRUE(app.state.storeKeeper().notice().startsWith(kFailurePrefix +
                                                                QStringLiteral("歌曲库正被其他程序占用（")))
            << app.state.storeKeeper().notice().toStdString();
        EXPECT_TRUE(app.state.storeKeeper().notice().endsWith(kFailureSuffix));
        EXPECT_TRUE(notice->isVisible());
        EXPECT_TRUE(app.dialogs.messages.isEmpty());
        EXPECT_EQ(storedDocumentIn(file), serializeLibrary(usersLibrary()));
    }
    ui.window->close();
    EXPECT_FALSE(ui.window->isVisible());
    EXPECT_TRUE(app.dialogs.choiceTexts.isEmpty());
    EXPECT_EQ(storedDocumentIn(file), serializeLibrary(app.state.library()));
    EXPECT_EQ(app.state.storeKeeper().notice(), QString());
}

// Quitting while the store still refuses: the box offers a retry, and quitting anyway keeps the
// library as a file beside the store and says where.
TEST(StoreFaults, QuittingWhileWritesFailKeepsTheLibraryBesideTheStore) {
    OpenWindow w;
    ASSERT_TRUE(w.ui.window);
    const fs::path& file = w.file;
    App& app = w.app;
    LoadedUi& ui = w.ui;
    Holder other(file, "BEGIN IMMEDIATE; UPDATE library SET value = value WHERE 0;");
    app.state.commit(*songs::addSong(app.state.library(), app.state.clock(), "新歌", ""));
    const std::string unsaved = serializeLibrary(app.state.library());

    app.dialogs.choiceAnswers = {0, 1, 0}; // 重试 (still locked), 仍然退出, 确定
    ui.window->close();
    ASSERT_TRUE(waitUntil([&] { return !ui.window->isVisible(); }));
    ASSERT_EQ(app.dialogs.choiceTexts.size(), 3);
    EXPECT_TRUE(app.dialogs.choiceTexts[0].startsWith(QStringLiteral("歌曲库还有未保存的修改：")));
    EXPECT_TRUE(app.dialogs.choiceTexts[1].startsWith(QStringLiteral("歌曲库还有未保存的修改：")));
    const QString where = QStringLiteral("未保存的修改已另存为：");
    ASSERT_TRUE(app.dialogs.choiceTexts[2].startsWith(where));
    const fs::path copy = app.dialogs.choiceTexts[2].mid(where.size()).toStdString();
    EXPECT_EQ(copy.parent_path(), w.dir.path);
    EXPECT_TRUE(copy.filename().string().starts_with("library.unsaved-"));
    std::ifstream in(copy, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), unsaved);
}

// A store held through start-up and let go before the user does anything: the stored library
// replaces the sample and nothing is written; with a change made meanwhile, the user's song
// goes in front of the stored ones. Nothing is set aside either way.
TEST(StoreFaults, AStoreHeldAtStartComesBackWithoutReplacingTheLibrary) {
    for (const bool userAddsASong : {false, true}) {
        SCOPED_TRACE(userAddsASong);
        TempDir dir;
        const fs::path file = dir.path / "library.db";
        const std::string stored = seedStore(file);
        std::optional<App> app;
        {
            Holder other(file, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM songs;");
            app.emplace(file);
            EXPECT_FALSE(app->state.storeKeeper().loadError().isEmpty());
            EXPECT_EQ(namesOf(app->state.library()), std::vector<std::string>{"晨光里的小河"});
            app->state.saveInitial();
            if (userAddsASong) {
                app->state.commit(*songs::addSong(app->state.library(), app->state.clock(), "新歌", ""));
                EXPECT_TRUE(app->state.storeKeeper().noticeDanger());
            }
        }
        ASSERT_TRUE(waitUntil([&] { return findSong(app->state.library(), "mine") != nullptr; }));
        EXPECT_EQ(app->state.storeKeeper().notice(), QStringLiteral("歌曲库已恢复读取。"));
        EXPECT_FALSE(app->state.storeKeeper().noticeDanger());
        EXPECT_TRUE(asideCopiesIn(file).empty());
        if (userAddsASong) {
            EXPECT_EQ(namesOf(app->state.library()), (std::vector<std::string>{"新歌", "mine", "yours"}));
            EXPECT_EQ(activeSong(app->state.library()).name, "新歌");
            EXPECT_EQ(storedDocumentIn(file), serializeLibrary(app->state.library()));
        } else {
            EXPECT_EQ(serializeLibrary(app->state.library()), stored);
            EXPECT_EQ(storedDocumentIn(file), stored);
        }
        EXPECT_TRUE(app->state.storeKeeper().allStored());
    }
}

// A data folder that cannot be written shows the user's library, and one notice says why
// changes are not stored; no box.
TEST(StoreFaults, AReadOnlyFolderShowsTheLibrary) {
    TempDir dir;
    seedStore(dir.path / "src" / "library.db");
    ScopedMount view = ScopedMount::readOnlyView(dir.path / "src", dir.path / "ro");
    if (!view.ok())
        GTEST_SKIP() << "mounting needs root";
    App app(dir.path / "ro" / "library.db");
    EXPECT_TRUE(app.state.storeKeeper().loadError().isEmpty());
    EXPECT_EQ(serializeLibrary(app.state.library()), serializeLibrary(usersLibrary()));
    app.state.saveInitial();
    EXPECT_TRUE(app.state.storeKeeper().noticeDanger());
    // Nothing has changed yet: no word of changes kept.
    const QString notice = app.state.storeKeeper().notice();
    EXPECT_TRUE(notice.startsWith(kFailurePrefix + QStringLiteral("歌曲库所在的文件夹是只读的（")))
        << notice.toStdString();
    EXPECT_TRUE(notice.endsWith(QStringLiteral("）。"))) << notice.toStdString();
    EXPECT_TRUE(app.dialogs.messages.isEmpty());
    app.state.commit(*songs::addSong(app.state.library(), app.state.clock(), "新歌", ""));
    EXPECT_TRUE(app.state.storeKeeper().notice().endsWith(kFailureSuffix))
        << app.state.storeKeeper().notice().toStdString();
}

// A full disk, freed while the app runs: the retries store the change without another action.
TEST(StoreFaults, AChangeMadeOnAFullDiskIsStoredOnceThereIsRoom) {
    TempDir dir;
    ScopedMount disk = ScopedMount::tmpfs(dir.path / "disk", 1 << 20);
    if (!disk.ok())
        GTEST_SKIP() << "mounting needs root";
    const fs::path file = dir.path / "disk" / "library.db";
    seedStore(file);
    App app(file);
    app.state.saveInitial();
    {
        std::ofstream filler(dir.path / "disk" / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()))
            ;
    }
    const std::string lyrics(200000, 'a'); // more than the log's free pages hold
    app.state.commit(*songs::addSong(app.state.library(), app.state.clock(), "长歌", lyrics));
    ASSERT_TRUE(app.state.storeKeeper().noticeDanger());
    EXPECT_TRUE(app.state.storeKeeper().notice().startsWith(kFailurePrefix + QStringLiteral("磁盘已满（")))
        << app.state.storeKeeper().notice().toStdString();
    EXPECT_NE(storedDocumentIn(file), serializeLibrary(app.state.library()));
    fs::remove(dir.path / "disk" / "filler");
    ASSERT_TRUE(waitUntil([&] { return app.state.storeKeeper().allStored(); }));
    EXPECT_EQ(storedDocumentIn(file), serializeLibrary(app.state.library()));
    EXPECT_EQ(app.state.storeKeeper().notice(), QString());
}
