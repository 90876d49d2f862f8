// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "app/poster/poster_controller.hpp"
#include "core/commands/save_png.hpp"
#include "preview_ui.hpp"
#include "render/poster_fonts.hpp"
#include "support/eventually.hpp"
#include "support/test_support.hpp"

namespace cantiva {
namespace {

using testing::AppFixture;
using testing::PreviewUi;

// Export runs on a worker; a stuck one fails the test at this deadline instead of hanging it.
constexpr int kExportDeadlineMs = 120000;

// Runs one export to its end (isExporting cleared).
void exportAndWait(PosterController& controller) {
    QSignalSpy finished(&controller, &PosterController::exportFinished);
    controller.exportPoster();
    ASSERT_TRUE(controller.isExporting());
    ASSERT_EVENTUALLY_WITHIN(!finished.isEmpty(), kExportDeadlineMs);
    EXPECT_FALSE(controller.isExporting());
}

TEST(PosterExport, CancelWritesNothingAndSaysNothing) {
    AppFixture f;
    f.state->setPosterPreviewOpen(true);
    PosterController controller(f.state.get());
    f.dialogs.saveAnswers = {std::nullopt};
    exportAndWait(controller);

    ASSERT_EQ(f.dialogs.saveRequests.size(), 1);
    const auto& request = f.dialogs.saveRequests.front();
    EXPECT_EQ(request.title, QStringLiteral("导出 PNG"));
    EXPECT_EQ(QFileInfo(request.defaultName).fileName(), QStringLiteral("晨光里的小河.png"));
    ASSERT_EQ(request.filters.size(), 1);
    EXPECT_EQ(request.filters[0].name, QStringLiteral("PNG 图片"));
    EXPECT_EQ(request.filters[0].extensions, QStringList{QStringLiteral("png")});
    EXPECT_TRUE(f.dialogs.messages.isEmpty());

    // An empty answer counts as a cancel too.
    f.dialogs.saveAnswers = {QString()};
    exportAndWait(controller);
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    EXPECT_EQ(QDir(f.dir.path()).entryList({QStringLiteral("*.png")}, QDir::Files).size(), 0);
}

TEST(PosterExport, SuccessWritesThePosterAtThreeTimesItsSize) {
    AppFixture f;
    f.state->setPosterPreviewOpen(true);
    PosterController controller(f.state.get());
    const QString path = f.dir.filePath(QStringLiteral("new folder/海报.png"));
    f.dialogs.saveAnswers = {path};
    const poster::PosterLayout layout = layoutPosterWithFonts(f.state->active());
    exportAndWait(controller);

    EXPECT_EQ(f.dialogs.messages, QStringList{QStringLiteral("导出成功")});
    QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 3 * layout.exportWidth());
    EXPECT_EQ(image.height(), 3 * layout.exportHeight());
    EXPECT_FALSE(image.hasAlphaChannel());
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0xf6, 0xea, 0xdf));
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), QColor(0xf6, 0xea, 0xdf));
    // The card's left edge at x = 110 poster px: its border line differs from the background.
    EXPECT_NE(image.pixelColor(3 * 110 + 1, image.height() / 2), QColor(0xf6, 0xea, 0xdf));
}

TEST(PosterExport, FailuresAreToldWithTheirText) {
    AppFixture f;
    PosterController controller(f.state.get());

    // No preview shown: no export area.
    controller.exportPoster();
    EXPECT_FALSE(controller.isExporting());
    EXPECT_EQ(f.dialogs.messages, QStringList{QStringLiteral("导出失败：找不到海报预览区域")});
    EXPECT_TRUE(f.dialogs.saveRequests.isEmpty());

    // The writer refuses a folder as the destination; its text follows the prefix unchanged.
    f.dialogs.messages.clear();
    f.state->setPosterPreviewOpen(true);
    f.dialogs.saveAnswers = {f.dir.path()};
    exportAndWait(controller);
    const auto expected = save_png_base64(f.dir.path().toStdString(), "");
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(f.dialogs.messages,
              QStringList{QStringLiteral("导出失败：") + QString::fromStdString(*expected)});
}

// The save dialog opens in the folder of the last export of the run, else in the Pictures folder.
TEST(PosterExport, TheSaveDialogStartsWhereTheLastExportWent) {
    QTemporaryDir config;
    const QString pictures = config.filePath(QStringLiteral("图片"));
    ASSERT_TRUE(QDir().mkpath(pictures));
    QFile dirs(config.filePath(QStringLiteral("user-dirs.dirs")));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_PICTURES_DIR=\"" + pictures.toUtf8() + "\"\n");
    dirs.close();
    const std::optional<QByteArray> oldConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME")
                                                    ? std::optional(qgetenv("XDG_CONFIG_HOME"))
                                                    : std::nullopt;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());

    AppFixture f;
    f.state->setPosterPreviewOpen(true);
    PosterController controller(f.state.get());
    const QString out = f.dir.filePath(QStringLiteral("海报"));
    f.dialogs.saveAnswers = {std::nullopt, out + QStringLiteral("/a.png"), f.dir.path(), std::nullopt};
    for (int i = 0; i < 4; ++i) // cancelled, written, failed (a folder), cancelled
        exportAndWait(controller);
    if (oldConfig)
        qputenv("XDG_CONFIG_HOME", *oldConfig);
    else
        qunsetenv("XDG_CONFIG_HOME");

    QStringList folders;
    for (const auto& request : f.dialogs.saveRequests)
        folders << QFileInfo(request.defaultName).absolutePath();
    EXPECT_EQ(folders, (QStringList{pictures, pictures, out, out}));
}

TEST(PosterPreview, CompositionAndExportStates) {
    AppFixture f;
    PreviewUi ui(*f.state);
    ASSERT_NE(ui.window, nullptr);
    EXPECT_EQ(ui.findShown(QStringLiteral("poster-modal-mask")), nullptr);
    // Closed, the poster is neither composed nor painted: it holds no picture as tall as the song.
    QQuickItem* area = ui.find(QStringLiteral("poster-export-area"));
    if (area) {
        EXPECT_EQ(area->height(), 0);
    }

    f.state->setPosterPreviewOpen(true);
    QCoreApplication::processEvents();
    ASSERT_NE(ui.findShown(QStringLiteral("poster-modal-mask")), nullptr);
    area = ui.find(QStringLiteral("poster-export-area"));
    ASSERT_NE(area, nullptr);
    QQuickItem* modal = ui.find(QStringLiteral("poster-modal"));
    QQuickItem* header = ui.find(QStringLiteral("poster-modal-header"));
    QQuickItem* scroll = ui.find(QStringLiteral("poster-preview-scroll"));
    QQuickItem* button = ui.find(QStringLiteral("poster-export-button"));
    ASSERT_TRUE(modal && header && scroll && button && ui.find(QStringLiteral("poster-modal-actions")));
    EXPECT_EQ(modal->width(), 1280);
    EXPECT_EQ(modal->height(), 900 - 48);
    EXPECT_EQ(header->height(), 78);
    EXPECT_EQ(scroll->height(), 900 - 48 - 78);
    // The poster at its natural size, centred, 32 px below the scroll view's top.
    const poster::PosterLayout layout = layoutPosterWithFonts(f.state->active());
    EXPECT_EQ(area->width(), layout.exportWidth());
    EXPECT_EQ(area->height(), layout.exportHeight());
    EXPECT_EQ(area->mapToItem(scroll, QPointF(0, 0)), QPointF((1280 - 1000) / 2, 32));
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("导出 PNG"));

    // A change of the song recomposes the poster at once.
    LibraryState next = f.state->library();
    next.songs.edit(0).lyrics = std::string(30, 'x');
    f.state->commit(next);
    EXPECT_EQ(area->width(), 1179);

    // Export, close at once, reopen: the export goes on and the button still says so.
    f.dialogs.saveAnswers = {f.dir.filePath(QStringLiteral("a.png"))};
    PosterController* controller = ui.controller();
    ASSERT_NE(controller, nullptr);
    QSignalSpy finished(controller, &PosterController::exportFinished);
    QMetaObject::invokeMethod(button, "clicked");
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("导出中..."));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->opacity(), 1.0);
    f.state->setPosterPreviewOpen(false);
    f.state->setPosterPreviewOpen(true);
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("导出中..."));
    f.state->setPosterPreviewOpen(false);
    EXPECT_EQ(area->height(), 0);
    ASSERT_EVENTUALLY_WITHIN(!finished.isEmpty(), kExportDeadlineMs);
    EXPECT_EQ(f.dialogs.messages, QStringList{QStringLiteral("导出成功")});
    EXPECT_TRUE(QFileInfo::exists(f.dir.filePath(QStringLiteral("a.png"))));
    f.state->setPosterPreviewOpen(true);
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("导出 PNG"));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(area->width(), 1179);
}

// The poster is composed at each opening: the view starts at the top left every time, also for
// another song.
TEST(PosterPreview, EveryOpeningStartsAtTheTopLeft) {
    AppFixture f;
    LibraryState next = f.state->library();
    std::string lyrics;
    for (int line = 0; line < 40; ++line)
        lyrics += std::string(40, 'x') + "\n";
    next.songs.edit(0).lyrics = lyrics;
    f.state->commit(next);
    PreviewUi ui(*f.state);
    ASSERT_NE(ui.window, nullptr);
    f.state->setPosterPreviewOpen(true);
    QCoreApplication::processEvents();
    QQuickItem* flick = ui.find(QStringLiteral("poster-preview-flick"));
    ASSERT_NE(flick, nullptr);
    ASSERT_GT(flick->property("contentHeight").toDouble(), flick->height());
    ASSERT_GT(flick->property("contentWidth").toDouble(), flick->width());
    flick->setProperty("contentX", 60);
    flick->setProperty("contentY", 400);
    f.state->setPosterPreviewOpen(false);
    QCoreApplication::processEvents();
    f.state->setPosterPreviewOpen(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(flick->property("contentX").toDouble(), 0);
    EXPECT_EQ(flick->property("contentY").toDouble(), 0);
}

} // namespace
} // namespace cantiva
