// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The annotation list of a long song: only the entries near the window exist, and deleting one
// while scrolled down keeps the list in its place on the page.
#include <QAbstractItemModelTester>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include "app/state/annotation_list_model.hpp"
#include "core/editor/reading_marks.hpp"

#include "support/test_support.hpp"
#include "tests/shared/library_fixture.hpp"

using namespace cantiva;
using namespace cantiva::testing;

namespace {

// One 20-character line per annotation; annotation i marks the first character of line i.
std::string longSong(int count) {
    SongFixture song{"s1", "长歌", ""};
    std::vector<AnnotationFixture> marks;
    for (int i = 0; i < count; ++i) {
        song.lyrics += (i ? "\n" : "") + std::string("春眠不觉晓处处闻啼鸟夜来风雨声花落知多少");
        marks.push_back({"a" + std::to_string(i), "mark", "延", {std::to_string(i) + "-0"}});
    }
    song.annotations = annotationsJson(marks);
    return LibraryFixture{{song}, "s1"}.json();
}

// The entries that exist and show, top to bottom on the page.
QList<QQuickItem*> shownEntries(const LoadedUi& ui) {
    return ui.shownTopToBottom(QStringLiteral("annotation-item"));
}

// In the window or in the short reach kept ready around it.
bool nearWindow(const LoadedUi& ui, QQuickItem* item) {
    const QRectF reach = QRectF(QPointF(), ui.window->size()).adjusted(0, -400, 0, 400);
    return QRectF(item->mapToScene({0, 0}), item->size()).intersects(reach);
}

// Waits until the list view has filled the window with the entries that scrolled into reach.
bool filled(const LoadedUi& ui) {
    ui.window->update();
    return QTest::qWaitFor([&] {
        const auto entries = shownEntries(ui);
        return std::all_of(entries.begin(), entries.end(),
                           [&](QQuickItem* e) { return nearWindow(ui, e); }) &&
               !entries.isEmpty();
    });
}

} // namespace

// Readings are listed apart from marks and notes.
TEST(AnnotationList, BadgesNameMarksNotesAndReadings) {
    Song song;
    song.lyrics = "行了";
    song.annotations = {Annotation{"a", "mark", "⤴", {"0-0"}, {}}, Annotation{"b", "note", "轻", {"0-1"}, {}},
                        makeReadingMark("c", "0-0", "háng", ReadingKind::Pinyin)};
    AnnotationListModel model;
    model.setSong(song);
    QStringList badges;
    for (int row = 0; row < model.rowCount(); ++row)
        badges << model.data(model.index(row), AnnotationListModel::BadgeRole).toString();
    EXPECT_EQ(badges, (QStringList{QStringLiteral("标注"), QStringLiteral("备注"), QStringLiteral("注音")}));
}

TEST(AnnotationList, OnlyEntriesNearTheWindowExistAndDeletingKeepsThePlace) {
    AppFixture fx(longSong(300));
    LoadedUi ui(*fx.state, {1280, 800});
    QQuickItem* page = ui.find(QStringLiteral("page"));
    QQuickItem* list = ui.find(QStringLiteral("annotation-list"));
    ASSERT_TRUE(page && list);
    auto* model = qobject_cast<QAbstractItemModel*>(
        ui.find(QStringLiteral("annotation-list-view"))->property("model").value<QObject*>());
    ASSERT_TRUE(model);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ui.window->grabWindow();
    EXPECT_LT(shownEntries(ui).size(), 40);

    // Scroll so that the list's middle fills the window.
    const qreal listTop = list->mapToItem(page->property("contentItem").value<QQuickItem*>(), {0, 0}).y();
    page->setProperty("contentY", listTop + list->height() / 2);
    ASSERT_TRUE(filled(ui));
    auto entries = shownEntries(ui);
    ASSERT_GT(entries.size(), 3);
    EXPECT_LT(entries.size(), 40);

    // Delete the entry nearest the window's middle; the next one takes its place.
    QQuickItem* target = nullptr;
    for (QQuickItem* entry : entries)
        if (!target ||
            std::abs(entry->mapToScene({0, 0}).y() - 400) < std::abs(target->mapToScene({0, 0}).y() - 400))
            target = entry;
    const QString id = target->property("annotationId").toString();
    const int index = id.mid(1).toInt();
    const QPointF at = target->mapToScene({20, 20});
    QQuickItem* remove = nullptr;
    for (QQuickItem* child : ui.findAll(QStringLiteral("annotation-delete-button")))
        if (child->parentItem() == target)
            remove = child;
    ASSERT_TRUE(remove);
    QTest::mouseClick(ui.window, Qt::LeftButton, {}, ui.centreOf(remove));
    EXPECT_EQ(fx.state->active().annotations.size(), 299u);
    ASSERT_TRUE(filled(ui));
    QQuickItem* now = nullptr;
    for (QQuickItem* entry : shownEntries(ui))
        if (QRectF(entry->mapToScene({0, 0}), entry->size()).contains(at))
            now = entry;
    ASSERT_TRUE(now);
    EXPECT_EQ(now->property("annotationId").toString(), QStringLiteral("a%1").arg(index + 1));

    // The end of the page shows the last entry.
    page->setProperty("contentY", page->property("contentHeight").toReal() - page->height());
    ASSERT_TRUE(filled(ui));
    entries = shownEntries(ui);
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.back()->property("annotationId").toString(), QStringLiteral("a299"));
}

namespace {

// Every warning Qt or QML prints while it lives.
struct WarningCollector {
    static inline QStringList* sink = nullptr;
    QStringList warnings;
    QtMessageHandler previous;
    WarningCollector() : previous(qInstallMessageHandler(&collect)) { sink = &warnings; }
    ~WarningCollector() {
        qInstallMessageHandler(previous);
        sink = nullptr;
    }
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg && sink)
            sink->append(message);
    }
};

} // namespace

// Quick clicks on "删除" in the middle of the list, the pointer kept still: every line loses its
// only mark, so the board above the list shrinks a row with each; the page scrolls by as much, so
// each click lands on the next entry's button, and nothing is warned about on the way.
TEST(AnnotationList, QuickDeletesUnderAStillPointerTakeSuccessiveEntriesQuietly) {
    AppFixture fx(longSong(300));
    LoadedUi ui(*fx.state, {1280, 800});
    WarningCollector collector;
    QQuickItem* page = ui.find(QStringLiteral("page"));
    QQuickItem* list = ui.find(QStringLiteral("annotation-list"));
    ASSERT_TRUE(page && list);
    const qreal listTop = list->mapToItem(page->property("contentItem").value<QQuickItem*>(), {0, 0}).y();
    page->setProperty("contentY", listTop + list->height() / 2);
    ASSERT_TRUE(filled(ui));

    // The button of the entry nearest the window's middle.
    const auto buttonAt = [&](QPointF point) -> QQuickItem* {
        for (QQuickItem* button : ui.findAllShown(QStringLiteral("annotation-delete-button")))
            if (QRectF(button->mapToScene({0, 0}), button->size()).contains(point))
                return button;
        return nullptr;
    };
    QQuickItem* first = nullptr;
    for (QQuickItem* entry : shownEntries(ui))
        if (!first ||
            std::abs(entry->mapToScene({0, 0}).y() - 400) < std::abs(first->mapToScene({0, 0}).y() - 400))
            first = entry;
    ASSERT_TRUE(first);
    const int index = first->property("annotationId").toString().mid(1).toInt();
    QQuickItem* button = nullptr;
    for (QQuickItem* child : first->childItems())
        if (child->objectName() == QStringLiteral("annotation-delete-button"))
            button = child;
    ASSERT_TRUE(button);
    const QPoint pointer = ui.centreOf(button);
    const QPointF buttonTop = button->mapToScene({0, 0});

    for (int k = 0; k < 5; ++k) {
        QQuickItem* under = buttonAt(pointer);
        ASSERT_TRUE(under) << "click " << k;
        EXPECT_EQ(under->mapToScene({0, 0}), buttonTop) << "click " << k;
        EXPECT_EQ(under->parentItem()->property("annotationId").toString(),
                  QStringLiteral("a%1").arg(index + k));
        QTest::mouseClick(ui.window, Qt::LeftButton, {}, pointer);
        QTest::qWait(20); // a quick hand: one or two frames between clicks
    }
    const auto& left = fx.state->active().annotations;
    ASSERT_EQ(left.size(), 295u);
    EXPECT_EQ(left[index].id, "a" + std::to_string(index + 5));
    EXPECT_TRUE(collector.warnings.isEmpty()) << collector.warnings.join(u'\n').toStdString();
}
