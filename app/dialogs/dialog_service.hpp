// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The host's dialogs: the save-file and open-files dialogs and the message box. Views and actions reach them
// only through this interface, so tests substitute a recording double and never open a window.
#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

class QPrinter;

namespace cantiva {

struct FileFilter {
    QString name;
    QStringList extensions; // without dots; the first of the first filter is the default suffix
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // Returns at once; the box is window-modal and nobody waits for it.
    virtual void showMessage(const QString& text) = 0;
    // Asks for a destination; `done` receives the full path, or nullopt when cancelled.
    virtual void requestSaveFile(const QString& title, const QString& defaultName,
                                 const QList<FileFilter>& filters,
                                 std::function<void(std::optional<QString>)> done) = 0;
    // Asks for existing files to open; `done` receives their full paths, empty when cancelled.
    // Doubles that never open files need not answer.
    virtual void requestOpenFiles(const QString& title, const QList<FileFilter>& filters,
                                  std::function<void(QStringList)> done) {
        (void)title;
        (void)filters;
        (void)done;
    }
    // A window-modal box with one button per entry of `buttons`; `done` receives the index of the
    // button chosen, or -1 when the box was closed without one. Returns at once.
    virtual void askChoice(const QString& text, const QStringList& buttons,
                           std::function<void(int)> done) = 0;
    // The platform's print dialog for `printer` (which must outlive it); `done` receives whether
    // the user chose to print. Returns at once.
    virtual void requestPrint(QPrinter& /*printer*/, std::function<void(bool)> done) { done(false); }
};

} // namespace cantiva
