// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A narrow window with a long library: the song list scrolls with the page and keeps only the
// songs near the window.
#include <QAbstractItemModel>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include "support/test_support.hpp"
#include "tests/shared/library_fixture.hpp"

using namespace cantiva;
using namespace cantiva::testing;

namespace {

std::string library(int count) {
    LibraryFixture library{{}, "s0"};
    for (int i = 0; i < count; ++i)
        library.songs.push_back({"s" + std::to_string(i), "歌曲" + std::to_string(i), "春眠"});
    return library.json();
}

QStringList shownSongs(const LoadedUi& ui) {
    QStringList ids;
    for (QQuickItem* item : ui.shownTopToBottom(QStringLiteral("song-item-wrap")))
        ids << item->property("songId").toString();
    return ids;
}

} // namespace

TEST(SongListWindow, NarrowLongLibraryKeepsOnlySongsNearTheWindow) {
    AppFixture fx(library(300));
    LoadedUi ui(*fx.state, {800, 700});
    QQuickItem* page = ui.find(QStringLiteral("page"));
    QQuickItem* list = ui.find(QStringLiteral("song-list"));
    ASSERT_TRUE(page && list);
    auto* model = qobject_cast<QAbstractItemModel*>(list->property("model").value<QObject*>());
    ASSERT_TRUE(model && model->rowCount() == 300);
    const int idRole = model->roleNames().key("songId");
    const QString last = model->index(299, 0).data(idRole).toString();

    ui.window->grabWindow();
    EXPECT_LT(shownSongs(ui).size(), 40);
    EXPECT_TRUE(shownSongs(ui).contains(model->index(0, 0).data(idRole).toString()));

    // The end of the sidebar part of the page shows the last song and the page did not jump.
    QQuickItem* sidebar = ui.find(QStringLiteral("sidebar"));
    const qreal end = sidebar->height() - page->height();
    page->setProperty("contentY", end);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownSongs(ui).contains(last); }));
    EXPECT_LT(shownSongs(ui).size(), 40);
    EXPECT_EQ(page->property("contentY").toReal(), end);
}
