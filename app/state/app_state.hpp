// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one owner of application state: the library (with its store), the lyrics selection and
// the host services. Actions of the views change it only through commit()/setSelection(), which
// write the library once per change and notify the views.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <vector>

#include "app/dialogs/dialog_service.hpp"
#include "app/state/open_popups.hpp"
#include "app/state/store_work.hpp"
#include "core/commands/command_dispatcher.hpp"
#include "core/editor/selection.hpp"
#include "core/library/clock.hpp"
#include "core/library/library_history.hpp"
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
    // The notice at the top of the main column: why changes are not stored (danger), or that the
    // store came back. Empty when there is nothing to tell.
    Q_PROPERTY(QString storeNotice READ storeNotice NOTIFY storeNoticeChanged)
    Q_PROPERTY(bool storeNoticeDanger READ storeNoticeDanger NOTIFY storeNoticeChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY historyChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY historyChanged)
    // The platform's keys for undo and redo (Ctrl+Z; Ctrl+Shift+Z, and Ctrl+Y on Windows).
    Q_PROPERTY(QVariantList undoKeys READ undoKeys CONSTANT)
    Q_PROPERTY(QVariantList redoKeys READ redoKeys CONSTANT)

public:
    // How the store is read at start. RestLater: the first songs of the list and the active song
    // at once, the whole library on a worker thread; until it is in, the window shows that first
    // look and any press, key or drop waits for the rest (finishLoading), so every change is made
    // to the whole library. Where only the whole can be read at once, the first write (which
    // converts a store of an earlier form) is made on that thread instead.
    enum class Loading { AllAtOnce, RestLater };

    AppState(std::unique_ptr<LibraryStore> store, Clock clock, DialogService* dialogs,
             QObject* parent = nullptr, Loading loading = Loading::AllAtOnce);
    ~AppState() override;

    // Enough songs for the tallest list a screen shows.
    static constexpr std::size_t kFirstLookSongs = 60;
    // Whether the whole library is in (always, unless read with RestLater and still on its way).
    bool loaded() const { return !partial_; }
    // Waits for the store work of the start (reading the whole library, or the first write) and
    // takes in what it read; nothing when there is none.
    void finishLoading();
    // Runs `action` once the whole library is in (at once when it is).
    void whenLoaded(std::function<void()> action);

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

    // Replaces the library after one user action: one write (plus one for the active-id safety net).
    // The change becomes a step of the history (selecting a song alone does not).
    void commit(LibraryState next);
    // Takes the last change back, or puts it back: the records as they were, the song it changed
    // made active, the selection cleared, written as any change is.
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    // The window's open dialogs and menus: undo and redo leave the library alone while a dialog is open.
    OpenPopups& popups() { return popups_; }
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    const LibraryHistory& history() const { return history_; }
    static QVariantList undoKeys();
    static QVariantList redoKeys();
    // Whether a key press (Qt key and modifiers) is one of redoKeys.
    Q_INVOKABLE static bool isRedoKey(int key, int modifiers);
    void setSelection(Selection next);
    // The write that follows the first display.
    Q_INVOKABLE void saveInitial();
    // Why the store could not be read at start (the library is then the sample); empty when read.
    QString loadError() const { return loadError_; }

    // Before the window closes: one more try to store what is unstored. False, with the reason,
    // when changes the user made would be lost by closing now.
    bool flushBeforeClose(QString* error);
    // Keeps the library the store would not take as a file beside the store (or in the home or
    // temporary folder); the file's path, or nullopt and the reason.
    std::optional<QString> keepUnsavedCopy(QString* error) const;
    // Whether every change is stored (or there was none to store).
    // Whether this run has read the store (else it runs on the sample, writing nothing).
    bool storeRead() const { return !storeUnread_; }
    std::filesystem::path storeFolder() const;
    // Sets a whole document aside in the store; the failure in the user's words.
    std::optional<QString> keepAside(std::string_view reason, const std::string& document);
    bool allStored() const { return !unstored_ && !(storeUnread_ && userChangedLibrary()); }

    // Lyrics files dropped on the window: one song each at the front of the list, in the order
    // given, the first active, as one step. The refused files are told in one box; the others
    // are added all the same.
    Q_INVOKABLE void importFiles(const QList<QUrl>& urls);
    void importFilePaths(const QStringList& paths);
    // The add-song dialog's file button: the first file chosen fills the dialog's drafts
    // (lyricsFileChosen); a refused one is told in a box.
    Q_INVOKABLE void chooseLyricsFile();

    QString storeNotice() const { return storeNotice_; }
    bool storeNoticeDanger() const { return storeNoticeDanger_; }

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
    void storeNoticeChanged();
    void historyChanged();
    void lyricsFileChosen(const QString& name, const QString& lyrics);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class LateRead { StillUnread, Unchanged, Joined };
    void takeLoad(StoreLoad loaded);
    void write();
    void retryStore();
    LateRead readLate();
    bool userChangedLibrary() const;
    QString storeFailure(const std::string& cause) const; // the store's cause in the user's words
    void setWriteError(const QString& error);
    void setStoreNotice(const QString& text, bool danger);
    void replaceState(LibraryState next);
    void applyHistory(std::optional<LibraryState> next);

    std::unique_ptr<LibraryStore> store_;
    Clock clock_;
    DialogService* dialogs_;
    CommandDispatcher host_;
    LibraryState state_;
    Selection selection_;
    LibraryHistory history_;
    QString loadError_;
    Song sample_;              // made once per start: every fallback is the same record
    LibraryState startState_;  // what the run began with, to tell the user's records from it
    bool storeUnread_ = false; // the store could not be read: nothing may be written over it
    bool unstored_ = false;    // the library holds changes the store has not taken
    bool userChanged_ = false; // the user has changed the library in this run
    OpenPopups popups_{nullptr};
    QString writeError_;   // why the last write failed
    QTimer retry_;         // tries again while something is unread or unstored
    QTimer noticeTimeout_; // a notice that is not a failure goes after a while
    QString storeNotice_;
    bool storeNoticeDanger_ = false;
    bool posterPreviewOpen_ = false;
    StoreWork work_;                              // the store's work of the start
    bool partial_ = false;                        // state_ is the first look: the rest is on its way
    std::vector<std::function<void()>> onLoaded_; // what waits for the whole library
    bool saveWhenLoaded_ = false;
};

} // namespace cantiva
