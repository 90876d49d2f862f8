// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/dialogs/qt_dialog_service.hpp"

#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <memory>

#include "app/dialogs/save_folder.hpp"

namespace cantiva {

namespace {

// Widgets dialogs have no QWidget parent here (the window is a QQuickWindow): tie them to it
// through the native window's transient parent, which makes window-modality work.
void attachTo(QWidget* dialog, QWindow* owner) {
    // Window-modality needs an owner to block. With none set, or one already destroyed and so
    // nulled in the caller's QPointer, the dialog blocks the whole application instead.
    dialog->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    // The dialog frees itself once closed, which is why callers allocate it with new and never
    // delete it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (owner) {
        // winId() forces the native window into being; before that windowHandle() is null and
        // there is nothing to tie to the owner.
        dialog->winId();
        if (QWindow* handle = dialog->windowHandle())
            handle->setTransientParent(owner);
    }
}

// A box sized to a short text alone is narrower than its caption. QMessageBox fixes its own
// size, so the width comes from an empty item across the bottom of its grid.
void giveMinimumWidth(QMessageBox* box) {
    // rowCount() is one past the last row, so the spacer gets a row of its own across all columns
    // and adds no height of its own.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(QtDialogService::kMessageMinimumWidth, 0, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

// Builds Qt's filter strings: the name "Images" with the extensions png and jpg becomes "Images
// (*.png *.jpg)".
QStringList nameFiltersOf(const QList<FileFilter>& filters) {
    QStringList nameFilters;
    for (const auto& f : filters) {
        QStringList patterns;
        for (const auto& ext : f.extensions)
            patterns << QStringLiteral("*.") + ext;
        // The two-argument arg() fills both places in one pass, so a "%2" inside the filter's name
        // is not taken for a placeholder.
        nameFilters << QStringLiteral("%1 (%2)").arg(f.name, patterns.join(u' '));
    }
    return nameFilters;
}

} // namespace

void QtDialogService::showMessage(const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Cantiva"), text, QMessageBox::Ok);
    giveMinimumWidth(box);
    attachTo(box, owner_);
    box->open();
}

void QtDialogService::askChoice(const QString& text, const QStringList& buttons,
                                std::function<void(int)> done) {
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Cantiva"), text, QMessageBox::NoButton);
    // Keeps the buttons in the caller's order. The box may lay them out by role in another order,
    // so the answer is looked up here and not by position on screen.
    QList<QAbstractButton*> added;
    for (const QString& label : buttons)
        added << box->addButton(label,
                                added.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::DestructiveRole);
    if (!added.isEmpty())
        box->setDefaultButton(qobject_cast<QPushButton*>(added.front()));
    giveMinimumWidth(box);
    attachTo(box, owner_);
    // The list is captured by value because this function has returned by the time the user
    // answers. Choosing the third button gives 2; a null clickedButton() is not in the list, so
    // indexOf() gives -1.
    QObject::connect(box, &QMessageBox::finished, box, [box, added, done](int) {
        done(static_cast<int>(added.indexOf(box->clickedButton())));
    });
    box->open();
}

void QtDialogService::requestPrint(QPrinter& printer, std::function<void(bool)> done) {
    auto* dialog = new QPrintDialog(&printer);
    // setOptions() replaces the whole set, so an option not named here is switched off.
    dialog->setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    attachTo(dialog, owner_);
    // finished() fires for acceptance and for cancelling alike, so one handler covers both
    // outcomes.
    QObject::connect(dialog, &QPrintDialog::finished, dialog,
                     [done](int result) { done(result == QDialog::Accepted); });
    dialog->open();
}

void QtDialogService::requestSaveFile(const QString& title, const QString& defaultName,
                                      const QList<FileFilter>& filters,
                                      std::function<void(std::optional<QString>)> done) {
    auto* dialog = new QFileDialog(nullptr, title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(nameFiltersOf(filters));
    // The suffix is added to a typed name that has none: with png first, "song" comes back as
    // "song.png".
    if (!filters.isEmpty() && !filters.front().extensions.isEmpty())
        dialog->setDefaultSuffix(filters.front().extensions.front());
    // A full path opens the dialog in its folder with its name filled in.
    const QFileInfo start(QDir(defaultSaveFolder()).filePath(defaultName));
    dialog->setDirectory(start.absolutePath());
    dialog->selectFile(start.absoluteFilePath());
    attachTo(dialog, owner_);
    // Both handlers outlive this call and must see the same flag, hence the shared pointer. A
    // chosen path sets it, and the finished() that follows stays silent; on cancel finished()
    // comes alone and answers nullopt.
    auto answered = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [done, answered](const QString& path) {
        *answered = true;
        done(path);
    });
    QObject::connect(dialog, &QFileDialog::finished, dialog, [done, answered](int) {
        if (!*answered) {
            *answered = true;
            done(std::nullopt);
        }
    });
    dialog->open();
}

void QtDialogService::requestOpenFiles(const QString& title, const QList<FileFilter>& filters,
                                       std::function<void(QStringList)> done) {
    auto* dialog = new QFileDialog(nullptr, title);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Allows several files at once and accepts only names that exist.
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilters(nameFiltersOf(filters));
    attachTo(dialog, owner_);
    // finished() follows filesSelected() on acceptance; either way `done` hears once.
    auto answered = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog, [done, answered](const QStringList& paths) {
        *answered = true;
        done(paths);
    });
    // finished() also arrives after a selection, so without the flag an empty list would follow
    // the real paths.
    QObject::connect(dialog, &QFileDialog::finished, dialog, [done, answered](int) {
        if (!*answered) {
            *answered = true;
            done({});
        }
    });
    dialog->open();
}

} // namespace cantiva
