// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one owner of the library and the lyrics selection, and of the parts that serve them: the
// store keeper, the undo history, the lyrics importer, the open popups and the host services.
// Actions of the views change the library only through commit()/setSelection(), which hand the
// change to the store keeper and the history once and notify the views.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

#include "app/dialogs/dialog_service.hpp"
#include "app/state/lyrics_importer.hpp"
#include "app/state/open_popups.hpp"
#include "app/state/store_keeper.hpp"
#include "app/state/undo_history.hpp"
#include "core/commands/command_dispatcher.hpp"
#include "core/editor/selection.hpp"
#include "core/library/clock.hpp"
#include "core/library/library_ops.hpp"
#include "core/store/library_store.hpp"

class QQmlEngine;
class QJSEngine;

namespace cantiva {

class AppState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString activeSongId READ activeSongId NOTIFY activeSongChanged)
    Q_PROPERTY(QString activeSongName READ activeSongName NOTIFY activeSongChanged)
    // View state shared by the board panel (which opens the preview) and the preview itself.
    Q_PROPERTY(bool posterPreviewOpen READ posterPreviewOpen WRITE setPosterPreviewOpen NOTIFY
                   posterPreviewOpenChanged)

public:
    using Loading = StoreKeeper::Loading;

    AppState(std::unique_ptr<LibraryStore> store, Clock clock, DialogService* dialogs,
             QObject* parent = nullptr, Loading loading = Loading::AllAtOnce);
    ~AppState() override;

    // The instance QML gets; set once by main() or a test before the engine loads.
    static void setInstance(AppState* state);
    static AppState* instance();
    static AppState* create(QQmlEngine*, QJSEngine*);

    const LibraryState& library() const { return state_; }
    const Song& active() const { return activeSong(state_); }
    const Selection& selection() const { return selection_; }
    const Clock& clock() const { return clock_; }
    std::int64_t now() const { return clock_.nowMs(); }
    DialogService& dialogs() { return *dialogs_; }
    const CommandDispatcher& host() const { return host_; }
    StoreKeeper& storeKeeper() { return keeper_; }
    const StoreKeeper& storeKeeper() const { return keeper_; }
    UndoHistory& history() { return history_; }
    LyricsImporter& importer() { return importer_; }
    // The window's open dialogs and menus: undo and redo leave the library alone while a dialog is open.
    OpenPopups& popups() { return popups_; }

    // Whether the whole library is in (see StoreKeeper::Loading); every change waits for it.
    bool loaded() const { return keeper_.loaded(); }
    void finishLoading() { keeper_.finishLoading(); }
    void whenLoaded(std::function<void()> action) { keeper_.whenLoaded(std::move(action)); }

    // Replaces the library after one user action: one write (plus one for the active-id safety net).
    // The change becomes a step of the history (selecting a song alone does not).
    void commit(LibraryState next);
    // A change that is no undo step (a song's practice settings: speed, key, loop): written as any
    // change is, the history left as it is.
    void keepSetting(LibraryState next);
    // Puts back a library the history kept: written as any change, the selection cleared, no new step.
    void restore(LibraryState kept);
    void setSelection(Selection next);
    // The write that follows the first display.
    Q_INVOKABLE void saveInitial() { keeper_.saveInitial(); }

    QString activeSongId() const;
    QString activeSongName() const;
    bool posterPreviewOpen() const { return posterPreviewOpen_; }
    void setPosterPreviewOpen(bool open);

signals:
    void wholeLibraryLoaded();
    void libraryChanged();    // songs or their order changed
    void activeSongChanged(); // the active song, or a field of it, changed
    void selectionChanged();
    void posterPreviewOpenChanged();

private:
    void take(LibraryState read, StoreKeeper::Read why);
    void replaceState(LibraryState next);

    Clock clock_;
    DialogService* dialogs_;
    CommandDispatcher host_;
    LibraryState state_;
    Selection selection_;
    OpenPopups popups_{nullptr};
    UndoHistory history_{*this, nullptr};
    LyricsImporter importer_{*this, nullptr};
    StoreKeeper keeper_;
    bool posterPreviewOpen_ = false;
};

} // namespace cantiva
