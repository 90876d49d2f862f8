// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/state/open_popups.hpp"

#include <QJSEngine>
#include <QMetaProperty>
#include <algorithm>

#include "app/state/app_state.hpp"

namespace cantiva {

namespace {
// Marks a popup that is watched already.
constexpr const char* kWatched = "_cantivaWatched";
} // namespace

// QML gets the object that the app state owns; CppOwnership keeps the engine from deleting it. The
// app state must exist before this runs.
OpenPopups* OpenPopups::create(QQmlEngine*, QJSEngine*) {
    OpenPopups* popups = &AppState::instance()->popups();
    QJSEngine::setObjectOwnership(popups, QJSEngine::CppOwnership);
    return popups;
}

void OpenPopups::watch(QObject* popup) {
    if (!popup)
        return;
    const QMetaObject* meta = popup->metaObject();
    const QMetaProperty visible = meta->property(meta->indexOfProperty("visible"));
    // The mark sits on the popup itself, so a second watch() neither connects twice nor lists it
    // again.
    if (!visible.isValid() || !visible.hasNotifySignal() || popup->property(kWatched).toBool())
        return;
    popup->setProperty(kWatched, true);
    const int slot = staticMetaObject.indexOfMethod("popupChanged()");
    // The signal is known only at run time, through the property, so the connection is made by
    // index.
    QMetaObject::connect(popup, visible.notifySignalIndex(), this, slot);
    // QPointers to the popup are already null when destroyed is emitted, so update(nullptr) only
    // has to sweep out null entries.
    connect(popup, &QObject::destroyed, this, [this] { update(nullptr); });
    update(popup);
}

void OpenPopups::popupChanged() {
    update(sender());
}

// Takes the popup out and, if visible, puts it back at the end. With [A, B] both modal, A showing
// again gives [B, A]: the count stays 2 but the top dialog differs, so changed() is emitted.
void OpenPopups::update(QObject* popup) {
    const QObject* before = topDialog();
    const std::size_t countBefore = open_.size();
    std::erase_if(open_, [popup](const QPointer<QObject>& p) { return !p || p == popup; });
    if (popup && popup->property("visible").toBool())
        open_.emplace_back(popup);
    if (topDialog() != before || open_.size() != countBefore)
        emit changed();
}

QObject* OpenPopups::topDialog() const {
    const auto top = std::find_if(open_.rbegin(), open_.rend(), [](const QPointer<QObject>& p) {
        return p && p->property("modal").toBool();
    });
    return top == open_.rend() ? nullptr : top->data();
}

} // namespace cantiva
