// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/state/app_state.hpp"

#include <QJSEngine>
#include <QQmlEngine>

#include "qtcore/log_categories.hpp"
#include "qtcore/shown_text.hpp"

namespace cantiva {

namespace {
AppState* g_instance = nullptr;
} // namespace

AppState::AppState(std::unique_ptr<LibraryStore> store, Clock clock, DialogService* dialogs, QObject* parent,
                   Loading loading)
    : QObject(parent), clock_(std::move(clock)), dialogs_(dialogs), host_(makeHostDispatcher()),
      keeper_(
          std::move(store), clock_, [this]() -> const LibraryState& { return state_; },
          [this](LibraryState read, StoreKeeper::Read why) { take(std::move(read), why); }, nullptr) {
    state_ = keeper_.start(loading);
}

AppState::~AppState() {
    if (g_instance == this)
        g_instance = nullptr;
}

void AppState::setInstance(AppState* state) {
    g_instance = state;
}
AppState* AppState::instance() {
    return g_instance;
}

AppState* AppState::create(QQmlEngine*, QJSEngine*) {
    Q_ASSERT(g_instance);
    QJSEngine::setObjectOwnership(g_instance, QJSEngine::CppOwnership);
    return g_instance;
}

QString AppState::activeSongId() const {
    return QString::fromStdString(active().id);
}
QString AppState::activeSongName() const {
    return shownText(active().name);
}

// What the store keeper read: the whole library after the first look, or a store that could not
// be read so far (the history's steps lead to the sample, not to it).
void AppState::take(LibraryState read, StoreKeeper::Read why) {
    if (why == StoreKeeper::Read::Whole) {
        state_ = std::move(read);
        emit libraryChanged();
        emit activeSongChanged();
        emit wholeLibraryLoaded();
        return;
    }
    history_.clear();
    replaceState(std::move(read));
}

void AppState::replaceState(LibraryState next) {
    state_ = std::move(next);
    setSelection(clearSelection());
    emit libraryChanged();
    emit activeSongChanged();
}

void AppState::commit(LibraryState next) {
    if (!loaded()) {
        // Worked out on the first look, it would drop the songs still on their way.
        qCWarning(lcStore, "a change made before the whole library was read is not kept");
        finishLoading();
        return;
    }
    if (next.songs.empty())
        return; // the library is never empty; the song operations guarantee it
    bool songsChanged = next.songs.size() != state_.songs.size();
    for (std::size_t i = 0; !songsChanged && i < next.songs.size(); ++i)
        songsChanged = next.songs.identity(i) != state_.songs.identity(i);
    history_.record(state_, next, clock_.nowMs());
    state_ = std::move(next);
    keeper_.storeChange();
    if (correctActiveSongId(state_))
        keeper_.storeChange();
    if (songsChanged)
        emit libraryChanged();
    emit activeSongChanged();
}

void AppState::keepSetting(LibraryState next) {
    if (!loaded()) {
        finishLoading(); // worked out on the first look: see commit()
        return;
    }
    state_ = std::move(next);
    keeper_.storeChange();
    emit activeSongChanged();
}

void AppState::restore(LibraryState kept) {
    state_ = std::move(kept);
    keeper_.storeChange();
    setSelection(clearSelection());
    emit libraryChanged();
    emit activeSongChanged();
}

void AppState::setSelection(Selection next) {
    if (next == selection_)
        return;
    selection_ = std::move(next);
    emit selectionChanged();
}

void AppState::setPosterPreviewOpen(bool open) {
    if (open == posterPreviewOpen_)
        return;
    posterPreviewOpen_ = open;
    emit posterPreviewOpenChanged();
}

} // namespace cantiva
