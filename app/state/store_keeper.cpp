// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/state/store_keeper.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QJSEngine>

#include "app/process/freed_memory.hpp"
#include "app/state/app_state.hpp"
#include "core/library/late_library.hpp"
#include "core/library/library_document.hpp"
#include "core/store/store_failure_text.hpp"
#include "core/store/unsaved_copy.hpp"

namespace cantiva {

namespace {
// A failed write is tried again this often, and at once with the next change.
constexpr int kRetryMs = 2000;
// How long a notice that reports no failure stays.
constexpr int kNoticeMs = 6000;

// The promise about changes is made only once there is a change to keep.
QString failureNotice(const QString& cause, bool changed) {
    return QStringLiteral("歌曲库保存失败：") + cause +
           (changed ? QStringLiteral("。修改仍保留在程序中，恢复后会自动保存。") : QStringLiteral("。"));
}
} // namespace

StoreKeeper::StoreKeeper(std::unique_ptr<LibraryStore> store, const Clock& clock,
                         std::function<const LibraryState&()> library,
                         std::function<void(LibraryState, Read)> take, QObject* parent)
    : QObject(parent), store_(std::move(store)), clock_(clock), library_(std::move(library)),
      take_(std::move(take)), sample_(makeSampleSong(clock_)) {
    retry_.setInterval(kRetryMs);
    connect(&retry_, &QTimer::timeout, this, &StoreKeeper::retry);
    noticeTimeout_.setSingleShot(true);
    noticeTimeout_.setInterval(kNoticeMs);
    connect(&noticeTimeout_, &QTimer::timeout, this, [this] {
        if (!noticeDanger_)
            setNotice({}, false);
    });
}

StoreKeeper::~StoreKeeper() = default;

StoreKeeper* StoreKeeper::create(QQmlEngine*, QJSEngine*) {
    StoreKeeper* keeper = &AppState::instance()->storeKeeper();
    QJSEngine::setObjectOwnership(keeper, QJSEngine::CppOwnership);
    return keeper;
}

LibraryState StoreKeeper::start(Loading loading) {
    if (loading == Loading::AllAtOnce) {
        LibraryState library = takeLoad(store_->load(sample_, clock_));
        giveBackFreedMemory();
        return library;
    }
    if (auto head = store_->loadHead(clock_, kFirstLookSongs)) {
        partial_ = true;
        work_.start(
            [this] {
                StoreLoad whole = store_->load(sample_, clock_);
                if (whole.error.empty())
                    store_->save(whole.result.state, clock_.nowMs()); // repairs, as saveInitial would
                return StoreWork::Result(std::move(whole));
            },
            this, [this] { finishLoading(); });
        QCoreApplication::instance()->installEventFilter(this);
        return std::move(*head);
    }
    LibraryState library = takeLoad(store_->load(sample_, clock_));
    giveBackFreedMemory();
    if (!storeUnread_) {
        // The first write (a store of an earlier form is converted) while the window starts.
        work_.start(
            [this, library] {
                store_->save(library, clock_.nowMs());
                return StoreWork::Result();
            },
            this, [this] { finishLoading(); });
    }
    return library;
}

LibraryState StoreKeeper::takeLoad(StoreLoad loaded) {
    loadError_ = storeFailure(loaded.error);
    storeUnread_ = !loaded.error.empty();
    if (storeUnread_) {
        startState_ = loaded.result.state; // shares the records: the user's own are the ones not in here
        // In the window, not in a box: a box would take the keys and clicks meant for the page.
        setNotice(QStringLiteral("无法读取歌曲库：") + loadError_ +
                      QStringLiteral("。现在显示的是示例歌曲，歌曲库能读取时会自动载入。"),
                  true);
        retry_.start();
    }
    return std::move(loaded.result.state);
}

void StoreKeeper::finishLoading() {
    if (!work_.running())
        return;
    if (StoreWork::Result whole = work_.join()) {
        QCoreApplication::instance()->removeEventFilter(this);
        partial_ = false;
        LibraryState library = takeLoad(std::move(*whole));
        whole.reset();
        giveBackFreedMemory();
        take_(std::move(library), Read::Whole);
        for (auto& action : std::exchange(onLoaded_, {}))
            action();
    }
    if (std::exchange(saveWhenLoaded_, false))
        saveInitial();
}

void StoreKeeper::whenLoaded(std::function<void()> action) {
    if (loaded())
        action();
    else
        onLoaded_.push_back(std::move(action));
}

bool StoreKeeper::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::Drop:
    case QEvent::Close:
        finishLoading(); // what the user does is done to the whole library
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

QString StoreKeeper::storeFailure(const std::string& cause) const {
    return cause.empty() ? QString() : QString::fromStdString(storeFailureText(cause, store_->file()));
}

bool StoreKeeper::userChangedLibrary() const {
    return storeUnread_ && changedSince(startState_, library_());
}

// Reads a store that was unreadable so far. The library read replaces the sample as it is when
// the user has changed nothing, else it takes the user's songs at its front.
StoreKeeper::LateRead StoreKeeper::readLate() {
    StoreLoad loaded = store_->load(sample_, clock_, LibraryStore::kRetryBusyMs);
    if (!loaded.error.empty()) {
        loadError_ = storeFailure(loaded.error);
        return LateRead::StillUnread;
    }
    const bool changed = changedSince(startState_, library_());
    LibraryState next = changed ? joinLateLibrary(loaded.result.state, startState_, library_())
                                : std::move(loaded.result.state);
    storeUnread_ = false;
    startState_ = {};
    take_(std::move(next), Read::Late);
    setNotice(QStringLiteral("歌曲库已恢复读取。"), false);
    return changed ? LateRead::Joined : LateRead::Unchanged;
}

void StoreKeeper::storeChange() {
    userChanged_ = true;
    write();
}

void StoreKeeper::write() {
    finishLoading(); // the store is the start's worker's until it is done
    if (storeUnread_) {
        // Nothing is written over a library this run has not read.
        switch (readLate()) {
        case LateRead::StillUnread:
            if (userChangedLibrary()) {
                unstored_ = true;
                setWriteError(loadError_);
            }
            retry_.start();
            return;
        case LateRead::Unchanged:
            return; // the library read is stored as it is
        case LateRead::Joined:
            break;
        }
    }
    if (const auto error = store_->save(library_(), clock_.nowMs())) {
        // The library stays in memory; the retries and the next change write everything unwritten.
        unstored_ = true;
        setWriteError(storeFailure(*error));
        if (!retry_.isActive())
            retry_.start();
        return;
    }
    unstored_ = false;
    setWriteError({});
    retry_.stop();
}

void StoreKeeper::retry() {
    if (storeUnread_) {
        if (readLate() == LateRead::Joined)
            write();
    } else if (unstored_) {
        write();
    }
    if (!storeUnread_ && !unstored_)
        retry_.stop();
}

void StoreKeeper::setWriteError(const QString& error) {
    writeError_ = error;
    if (!error.isEmpty())
        setNotice(failureNotice(error, userChanged_), true);
    else if (noticeDanger_)
        setNotice({}, false);
}

void StoreKeeper::setNotice(const QString& text, bool danger) {
    if (danger == noticeDanger_ && text == notice_)
        return;
    notice_ = text;
    noticeDanger_ = danger;
    noticeTimeout_.stop();
    if (!danger && !text.isEmpty())
        noticeTimeout_.start();
    emit noticeChanged();
}

void StoreKeeper::saveInitial() {
    if (work_.running()) {
        saveWhenLoaded_ = true;
        return;
    }
    write();
}

bool StoreKeeper::flushBeforeClose(QString* error) {
    finishLoading();
    if (storeUnread_ || unstored_)
        write();
    if (allStored())
        return true;
    if (error)
        *error = writeError_;
    return false;
}

std::filesystem::path StoreKeeper::storeFolder() const {
    return store_->file().parent_path();
}

std::optional<QString> StoreKeeper::keepAside(std::string_view reason, const std::string& document) {
    finishLoading();
    if (const auto error = store_->keepAside(reason, document, clock_.nowMs()))
        return storeFailure(*error);
    return std::nullopt;
}

std::optional<QString> StoreKeeper::keepUnsavedCopy(QString* error) const {
    const UnsavedCopy copy = cantiva::keepUnsavedCopy(
        {store_->file().parent_path(), QDir::homePath().toStdString(), QDir::tempPath().toStdString()},
        serializeLibrary(library_()), clock_.nowMs());
    if (copy.file)
        return QString::fromStdString(copy.file->string());
    if (error)
        *error = QString::fromStdString(copy.error);
    return std::nullopt;
}

} // namespace cantiva
