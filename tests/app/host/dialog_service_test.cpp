// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The message box and the save-file dialog are window-modal and never block the caller.
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "app/dialogs/qt_dialog_service.hpp"
#include "app/dialogs/save_folder.hpp"

using namespace cantiva;

namespace {
// The service hands out no pointer to what it opens, so the tests look for it among the top-level
// widgets. Hidden ones are skipped, since a closed dialog may still exist; null means that none is
// open.
template <typename T> T* openDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<T*>(w); d && d->isVisible())
            return d;
    return nullptr;
}
} // namespace

TEST(QtDialogService, MessageBoxIsAnInformationBoxCaptionedCantivaThatDoesNotWait) {
    QWindow owner;
    owner.show();
    QtDialogService dialogs;
    dialogs.setOwner(&owner);
    dialogs.showMessage(QStringLiteral("导出成功")); // returns at once
    QMessageBox* box = openDialog<QMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Cantiva"));
    EXPECT_EQ(box->text(), QStringLiteral("导出成功"));
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    // Closes the box, so that a later search for an open message box does not find this one.
    box->accept();
}

// A short text alone would make a box narrower than its caption.
TEST(QtDialogService, BoxesAreNoNarrowerThanTheirMinimum) {
    QWindow owner;
    owner.show();
    QtDialogService dialogs;
    dialogs.setOwner(&owner);
    dialogs.showMessage(QStringLiteral("导出成功"));
    // Asked while the first box is still open, so both are on screen together and can be measured
    // in one pass.
    dialogs.askChoice(QStringLiteral("退出？"), {QStringLiteral("是")}, [](int) {});
    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            boxes << box;
    ASSERT_EQ(boxes.size(), 2);
    for (QMessageBox* box : boxes) {
        EXPECT_GE(box->width(), QtDialogService::kMessageMinimumWidth) << box->text().toStdString();
        box->reject();
    }
    // Delivers what closing the boxes has queued while the service and its owner still exist.
    QCoreApplication::processEvents();
}

TEST(QtDialogService, SaveDialogOffersTheFilterAndAppendsTheDefaultSuffix) {
    QWindow owner;
    owner.show();
    QtDialogService dialogs;
    dialogs.setOwner(&owner);
    // The outer optional tells whether the callback has run, the inner one whether it brought a
    // path. Cancelling must give a set outer value with an empty inner one, which a single
    // optional could not tell from no answer.
    std::optional<std::optional<QString>> answer;
    dialogs.requestSaveFile(QStringLiteral("导出 PNG"), QStringLiteral("歌.png"),
                            {{QStringLiteral("PNG 图片"), {QStringLiteral("png")}}},
                            [&](std::optional<QString> path) { answer = path; });
    EXPECT_FALSE(answer); // nothing answered until the user does
    QFileDialog* dialog = openDialog<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("导出 PNG"));
    // The filter line is put together from the label and the suffix list: PNG 图片 and png give "PNG
    // 图片 (*.png)".
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("PNG 图片 (*.png)")});
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("png"));
    dialog->reject();
    // The events are handled before the answer is read, so an answer that comes through the event
    // loop has arrived as well.
    QCoreApplication::processEvents();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(*answer);
}

// The dialog opens in the folder of the name it is given; a bare name in the Pictures folder (else
// home), never in the working folder.
TEST(QtDialogService, SaveDialogStartsInTheFolderOfTheName) {
    QTemporaryDir dir;
    const QString inFolder = dir.filePath(QStringLiteral("歌.png"));
    const QString bare = QDir(defaultSaveFolder()).filePath(QStringLiteral("歌.png"));
    // Each case gives the name passed in, the folder expected and the full path expected to be
    // selected. For the bare name 歌.png the last is that name inside defaultSaveFolder().
    for (const auto& [name, folder, path] :
         {std::tuple{inFolder, dir.path(), inFolder},
          std::tuple{QStringLiteral("歌.png"), defaultSaveFolder(), bare}}) {
        SCOPED_TRACE(name.toStdString());
        QtDialogService dialogs;
        dialogs.requestSaveFile(QStringLiteral("导出 PNG"), name,
                                {{QStringLiteral("PNG 图片"), {QStringLiteral("png")}}},
                                [](std::optional<QString>) {});
        QFileDialog* dialog = openDialog<QFileDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->directory().absolutePath(), QDir(folder).absolutePath());
        // Checked separately because a file dialog that is given no folder starts in the working
        // one.
        EXPECT_NE(dialog->directory().absolutePath(), QDir::currentPath());
        EXPECT_EQ(dialog->selectedFiles(), QStringList{path});
        // Closed before the next round, or openDialog could find this dialog again instead of the
        // new one.
        dialog->reject();
        QCoreApplication::processEvents();
    }
}
