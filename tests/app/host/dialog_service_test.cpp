// The message box and the save-file dialog are window-modal and never block the caller.
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "app/host/qt_dialog_service.hpp"

using namespace cantiva;

namespace {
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
    EXPECT_EQ(box->windowTitle(), "Cantiva");
    EXPECT_EQ(box->text(), "导出成功");
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    box->accept();
}

TEST(QtDialogService, SaveDialogOffersTheFilterAndAppendsTheDefaultSuffix) {
    QWindow owner;
    owner.show();
    QtDialogService dialogs;
    dialogs.setOwner(&owner);
    std::optional<std::optional<QString>> answer;
    dialogs.requestSaveFile(QStringLiteral("导出 PNG"), QStringLiteral("歌.png"),
                            {{QStringLiteral("PNG 图片"), {"png"}}},
                            [&](std::optional<QString> path) { answer = path; });
    EXPECT_FALSE(answer); // nothing answered until the user does
    QFileDialog* dialog = openDialog<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "导出 PNG");
    EXPECT_EQ(dialog->nameFilters(), QStringList{"PNG 图片 (*.png)"});
    EXPECT_EQ(dialog->defaultSuffix(), "png");
    dialog->reject();
    QCoreApplication::processEvents();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(*answer);
}
