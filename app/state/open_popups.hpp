// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The popups of the window that are open now, in the order they opened. Every dialog and menu
// signs up here once made (watch()); whatever must wait while a dialog is open (undo, redo, the
// window's keys) asks this one place instead of listing the dialogs.
#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <vector>

class QQmlEngine;
class QJSEngine;

namespace cantiva {

class OpenPopups : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // A modal popup (a dialog) is open.
    Q_PROPERTY(bool dialogOpen READ dialogOpen NOTIFY changed)
    // The dialog opened last, or null.
    Q_PROPERTY(QObject* topDialog READ topDialog NOTIFY changed)

public:
    // Made by the app state, which owns it; QML takes that one (create()).
    explicit OpenPopups(QObject* parent) : QObject(parent) {}
    static OpenPopups* create(QQmlEngine*, QJSEngine*);

    // Follows a popup (any object with a `visible` property and its change signal; `modal` says
    // whether it is a dialog) until it is destroyed.
    Q_INVOKABLE void watch(QObject* popup);

    bool dialogOpen() const { return topDialog() != nullptr; }
    QObject* topDialog() const;

signals:
    void changed();

private slots:
    void popupChanged();

private:
    void update(QObject* popup);

    std::vector<QPointer<QObject>> open_;
};

} // namespace cantiva
