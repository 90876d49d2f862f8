// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Undo and redo of the library for QML: the run's steps (LibraryHistory), whether there is one
// to take back or put back, the platform's keys, and the rule that a dialog works on the library
// as it was opened on, so undo and redo wait until it closes, however they are asked for (the
// window's keys, the lyrics field's, a text menu).
#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "core/library/library_history.hpp"

class QQmlEngine;
class QJSEngine;

namespace cantiva {

class AppState;

class UndoHistory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY changed)
    // The platform's keys for undo and redo (Ctrl+Z; Ctrl+Shift+Z, and Ctrl+Y on Windows).
    Q_PROPERTY(QVariantList undoKeys READ undoKeys CONSTANT)
    Q_PROPERTY(QVariantList redoKeys READ redoKeys CONSTANT)

public:
    // Made by the app state, whose library it takes back and puts back.
    UndoHistory(AppState& state, QObject* parent) : QObject(parent), state_(state) {}
    static UndoHistory* create(QQmlEngine*, QJSEngine*);

    // Takes the last change back, or puts it back: the records as they were, the song it changed
    // made active, the selection cleared, written as any change is.
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    bool canUndo() const { return steps_.canUndo(); }
    bool canRedo() const { return steps_.canRedo(); }
    const LibraryHistory& steps() const { return steps_; }

    // The change `before` → `after`, made now, becomes a step.
    void record(const LibraryState& before, const LibraryState& after, std::int64_t nowMs);
    // Drops every step (they lead to a library that is no longer the one shown).
    void clear();

    static QVariantList undoKeys();
    static QVariantList redoKeys();
    // Whether a key press (Qt key and modifiers) is one of redoKeys.
    Q_INVOKABLE static bool isRedoKey(int key, int modifiers);

signals:
    void changed();

private:
    void putBack(std::optional<LibraryState> kept);

    AppState& state_;
    LibraryHistory steps_;
};

} // namespace cantiva
