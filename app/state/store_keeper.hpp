// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The library's store and what the run promises about it: the read at start (at once, or a first
// look and the rest on a thread), one write per change, writes tried again while the store will
// not take them, a store that could not be read read again later (the user's songs joined to it),
// and the notice at the top of the main column that tells the user where things stand. The
// library itself is the app state's: the keeper reads it through `library` and hands what it
// reads over through `take`.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/state/store_work.hpp"
#include "core/library/clock.hpp"
#include "core/library/library_state.hpp"
#include "core/store/library_store.hpp"

class QQmlEngine;
class QJSEngine;

namespace cantiva {

class StoreKeeper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Why changes are not stored (danger), or that the store came back. Empty when there is
    // nothing to tell.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(bool noticeDanger READ noticeDanger NOTIFY noticeChanged)

public:
    // How the store is read at start. RestLater: the first songs of the list and the active song
    // at once, the whole library on a worker thread; until it is in, the window shows that first
    // look and any press, key or drop waits for the rest (finishLoading), so every change is made
    // to the whole library. Where only the whole can be read at once, the first write (which
    // converts a store of an earlier form) is made on that thread instead.
    enum class Loading { AllAtOnce, RestLater };
    // Why a library read is handed over: the whole library after a first look, or a store that
    // was unreadable so far (the user's songs at its front when there are any).
    enum class Read { Whole, Late };
    // Enough songs for the tallest list a screen shows.
    static constexpr std::size_t kFirstLookSongs = 60;

    StoreKeeper(std::unique_ptr<LibraryStore> store, const Clock& clock,
                std::function<const LibraryState&()> library, std::function<void(LibraryState, Read)> take,
                QObject* parent);
    ~StoreKeeper() override;
    static StoreKeeper* create(QQmlEngine*, QJSEngine*);

    // The library to begin with: what the store holds (the sample where it cannot be read), or
    // with RestLater its first look when the store can give one.
    LibraryState start(Loading loading);
    // Whether the whole library is in (always, unless read with RestLater and still on its way).
    bool loaded() const { return !partial_; }
    // Waits for the store work of the start (reading the whole library, or the first write) and
    // hands over what it read; nothing when there is none.
    void finishLoading();
    // Runs `action` once the whole library is in (at once when it is).
    void whenLoaded(std::function<void()> action);

    // Stores the library after a change the user made.
    void storeChange();
    // The write that follows the first display.
    void saveInitial();
    // Before the window closes: one more try to store what is unstored. False, with the reason,
    // when changes the user made would be lost by closing now.
    bool flushBeforeClose(QString* error);
    // Whether every change is stored (or there was none to store).
    bool allStored() const { return !unstored_ && !(storeUnread_ && userChangedLibrary()); }
    // Whether this run has read the store (else it runs on the sample, writing nothing).
    bool storeRead() const { return !storeUnread_; }
    // Why the store could not be read at start (the library is then the sample); empty when read.
    QString loadError() const { return loadError_; }
    std::filesystem::path storeFolder() const;
    // Sets a whole document aside in the store; the failure in the user's words.
    std::optional<QString> keepAside(std::string_view reason, const std::string& document);
    // Keeps the library the store would not take as a file beside the store (or in the home or
    // temporary folder); the file's path, or nullopt and the reason.
    std::optional<QString> keepUnsavedCopy(QString* error) const;

    QString notice() const { return notice_; }
    bool noticeDanger() const { return noticeDanger_; }

signals:
    void noticeChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class LateRead { StillUnread, Unchanged, Joined };
    LibraryState takeLoad(StoreLoad loaded);
    void write();
    void retry();
    LateRead readLate();
    bool userChangedLibrary() const;
    QString storeFailure(const std::string& cause) const; // the store's cause in the user's words
    void setWriteError(const QString& error);
    void setNotice(const QString& text, bool danger);

    std::unique_ptr<LibraryStore> store_;
    const Clock& clock_;
    std::function<const LibraryState&()> library_;
    std::function<void(LibraryState, Read)> take_;
    Song sample_; // made once per start: every fallback is the same record
    QString loadError_;
    LibraryState startState_;  // what the run began with, to tell the user's records from it
    bool storeUnread_ = false; // the store could not be read: nothing may be written over it
    bool unstored_ = false;    // the library holds changes the store has not taken
    bool userChanged_ = false; // the user has changed the library in this run
    QString writeError_;       // why the last write failed
    QTimer retry_;             // tries again while something is unread or unstored
    QTimer noticeTimeout_;     // a notice that is not a failure goes after a while
    QString notice_;
    bool noticeDanger_ = false;
    StoreWork work_;                              // the store's work of the start
    bool partial_ = false;                        // the library is the first look: the rest is on its way
    std::vector<std::function<void()>> onLoaded_; // what waits for the whole library
    bool saveWhenLoaded_ = false;
};

} // namespace cantiva
