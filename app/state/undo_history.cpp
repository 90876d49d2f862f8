// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/state/undo_history.hpp"

#include <QJSEngine>
#include <QKeySequence>

#include "app/state/app_state.hpp"
#include "core/practice/kept_settings.hpp"

namespace cantiva {

UndoHistory* UndoHistory::create(QQmlEngine*, QJSEngine*) {
    UndoHistory* history = &AppState::instance()->history();
    QJSEngine::setObjectOwnership(history, QJSEngine::CppOwnership);
    return history;
}

void UndoHistory::undo() {
    if (!state_.popups().dialogOpen())
        putBack(steps_.undo(state_.library()));
}

void UndoHistory::redo() {
    if (!state_.popups().dialogOpen())
        putBack(steps_.redo(state_.library()));
}

void UndoHistory::putBack(std::optional<LibraryState> kept) {
    if (!kept)
        return;
    state_.restore(practice::keepPracticeSettings(std::move(*kept), state_.library()));
    emit changed();
}

void UndoHistory::record(const LibraryState& before, const LibraryState& after, std::int64_t nowMs) {
    steps_.record(before, after, nowMs);
    emit changed();
}

void UndoHistory::clear() {
    steps_.clear();
    emit changed();
}

namespace {
// The platform's keys, and the ones every platform's users expect besides (Ctrl+Y and
// Ctrl+Shift+Z both redo, on Linux too).
QVariantList keysOf(QKeySequence::StandardKey key, const QStringList& everywhere) {
    QStringList keys;
    for (const QKeySequence& k : QKeySequence::keyBindings(key))
        keys << k.toString(QKeySequence::PortableText);
    for (const QString& k : everywhere)
        if (!keys.contains(k))
            keys << k;
    QVariantList out;
    for (const QString& k : keys)
        out << k;
    return out;
}
} // namespace

QVariantList UndoHistory::undoKeys() {
    return keysOf(QKeySequence::Undo, {QStringLiteral("Ctrl+Z")});
}

QVariantList UndoHistory::redoKeys() {
    return keysOf(QKeySequence::Redo, {QStringLiteral("Ctrl+Shift+Z"), QStringLiteral("Ctrl+Y")});
}

// Asked of every key typed into the lyrics field: the sequences are made once.
bool UndoHistory::isRedoKey(int key, int modifiers) {
    static const QList<QKeySequence> redo = [] {
        QList<QKeySequence> sequences;
        for (const QVariant& k : redoKeys())
            sequences << QKeySequence(k.toString(), QKeySequence::PortableText);
        return sequences;
    }();
    return redo.contains(QKeySequence{QKeyCombination(Qt::KeyboardModifiers(modifiers), Qt::Key(key))});
}

} // namespace cantiva
