// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/state/app_state.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QJSEngine>
#include <QKeySequence>
#include <QQmlEngine>

#include "app/process/freed_memory.hpp"
#include "core/import/lyrics_import.hpp"
#include "core/library/late_library.hpp"
#include "core/library/library_document.hpp"
#include "core/store/store_failure_text.hpp"
#include "core/store/unsaved_copy.hpp"
#include "qtcore/legacy_text_decoder.hpp"
#include "qtcore/log_categories.hpp"
#include "qtcore/shown_text.hpp"

namespace cantiva {

namespace {
AppState* g_instance = nullptr;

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

AppState::AppState(std::unique_ptr<LibraryStore> store, Clock clock, DialogService* dialogs, QObject* parent,
                   Loading loading)
    : QObject(parent), store_(std::move(store)), clock_(std::move(clock)), dialogs_(dialogs),
      host_(makeHostDispatcher()), sample_(makeSampleSong(clock_)) {
    retry_.setInterval(kRetryMs);
    connect(&retry_, &QTimer::timeout, this, &AppState::retryStore);
    noticeTimeout_.setSingleShot(true);
    noticeTimeout_.setInterval(kNoticeMs);
    connect(&noticeTimeout_, &QTimer::timeout, this, [this] {
        if (!storeNoticeDanger_)
            setStoreNotice({}, false);
    });
    if (loading == Loading::AllAtOnce) {
        takeLoad(store_->load(sample_, clock_));
        return;
    }
    if (auto head = store_->loadHead(clock_, kFirstLookSongs)) {
        state_ = std::move(*head);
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
        return;
    }
    takeLoad(store_->load(sample_, clock_));
    if (!storeUnread_) {
        // The first write (a store of an earlier form is converted) while the window starts.
        work_.start(
            [this, library = state_] {
                store_->save(library, clock_.nowMs());
                return StoreWork::Result();
            },
            this, [this] { finishLoading(); });
    }
}

void AppState::takeLoad(StoreLoad loaded) {
    state_ = std::move(loaded.result.state);
    giveBackFreedMemory();
    loadError_ = storeFailure(loaded.error);
    storeUnread_ = !loaded.error.empty();
    if (storeUnread_) {
        startState_ = state_; // shares the records: the user's own are the ones not in here
        // In the window, not in a box: a box would take the keys and clicks meant for the page.
        setStoreNotice(QStringLiteral("无法读取歌曲库：") + loadError_ +
                           QStringLiteral("。现在显示的是示例歌曲，歌曲库能读取时会自动载入。"),
                       true);
        retry_.start();
    }
}

void AppState::finishLoading() {
    if (!work_.running())
        return;
    if (StoreWork::Result whole = work_.join()) {
        QCoreApplication::instance()->removeEventFilter(this);
        partial_ = false;
        takeLoad(std::move(*whole));
        emit libraryChanged();
        emit activeSongChanged();
        emit wholeLibraryLoaded();
        for (auto& action : std::exchange(onLoaded_, {}))
            action();
    }
    if (std::exchange(saveWhenLoaded_, false))
        saveInitial();
}

void AppState::whenLoaded(std::function<void()> action) {
    if (loaded())
        action();
    else
        onLoaded_.push_back(std::move(action));
}

bool AppState::eventFilter(QObject* watched, QEvent* event) {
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

QString AppState::storeFailure(const std::string& cause) const {
    return cause.empty() ? QString() : QString::fromStdString(storeFailureText(cause, store_->file()));
}

bool AppState::userChangedLibrary() const {
    return storeUnread_ && changedSince(startState_, state_);
}

// Reads a store that was unreadable so far. The library read replaces the sample as it is when
// the user has changed nothing, else it takes the user's songs at its front.
AppState::LateRead AppState::readLate() {
    StoreLoad loaded = store_->load(sample_, clock_, LibraryStore::kRetryBusyMs);
    if (!loaded.error.empty()) {
        loadError_ = storeFailure(loaded.error);
        return LateRead::StillUnread;
    }
    const bool changed = changedSince(startState_, state_);
    LibraryState next =
        changed ? joinLateLibrary(loaded.result.state, startState_, state_) : std::move(loaded.result.state);
    storeUnread_ = false;
    startState_ = {};
    history_.clear(); // its steps lead to the sample, not to the library read
    emit historyChanged();
    replaceState(std::move(next));
    setStoreNotice(QStringLiteral("歌曲库已恢复读取。"), false);
    return changed ? LateRead::Joined : LateRead::Unchanged;
}

void AppState::replaceState(LibraryState next) {
    state_ = std::move(next);
    setSelection(clearSelection());
    emit libraryChanged();
    emit activeSongChanged();
}

void AppState::write() {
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
    if (const auto error = store_->save(state_, clock_.nowMs())) {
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

void AppState::retryStore() {
    if (storeUnread_) {
        if (readLate() == LateRead::Joined)
            write();
    } else if (unstored_) {
        write();
    }
    if (!storeUnread_ && !unstored_)
        retry_.stop();
}

void AppState::setWriteError(const QString& error) {
    writeError_ = error;
    if (!error.isEmpty())
        setStoreNotice(failureNotice(error, userChanged_), true);
    else if (storeNoticeDanger_)
        setStoreNotice({}, false);
}

void AppState::setStoreNotice(const QString& text, bool danger) {
    if (danger == storeNoticeDanger_ && text == storeNotice_)
        return;
    storeNotice_ = text;
    storeNoticeDanger_ = danger;
    noticeTimeout_.stop();
    if (!danger && !text.isEmpty())
        noticeTimeout_.start();
    emit storeNoticeChanged();
}

bool AppState::flushBeforeClose(QString* error) {
    finishLoading();
    if (storeUnread_ || unstored_)
        write();
    if (allStored())
        return true;
    if (error)
        *error = writeError_;
    return false;
}

std::filesystem::path AppState::storeFolder() const {
    return store_->file().parent_path();
}

std::optional<QString> AppState::keepAside(std::string_view reason, const std::string& document) {
    finishLoading();
    if (const auto error = store_->keepAside(reason, document, clock_.nowMs()))
        return storeFailure(*error);
    return std::nullopt;
}

std::optional<QString> AppState::keepUnsavedCopy(QString* error) const {
    const UnsavedCopy copy = cantiva::keepUnsavedCopy(
        {store_->file().parent_path(), QDir::homePath().toStdString(), QDir::tempPath().toStdString()},
        serializeLibrary(state_), clock_.nowMs());
    if (copy.file)
        return QString::fromStdString(copy.file->string());
    if (error)
        *error = QString::fromStdString(copy.error);
    return std::nullopt;
}

void AppState::saveInitial() {
    if (work_.running()) {
        saveWhenLoaded_ = true;
        return;
    }
    write();
}

void AppState::commit(LibraryState next) {
    if (partial_) {
        // Worked out on the first look, it would drop the songs still on their way.
        qCWarning(lcStore, "a change made before the whole library was read is not kept");
        finishLoading();
        return;
    }
    if (next.songs.empty())
        return; // the library is never empty; the song operations guarantee it
    bool listChanged = next.songs.size() != state_.songs.size();
    for (std::size_t i = 0; !listChanged && i < next.songs.size(); ++i) {
        if (next.songs.identity(i) == state_.songs.identity(i))
            continue; // the same record, unchanged
        const Song& a = next.songs[i];
        const Song& b = state_.songs[i];
        listChanged =
            a.id != b.id || a.name != b.name || a.isFavorite != b.isFavorite || a.isPinned != b.isPinned;
    }
    history_.record(state_, next, clock_.nowMs());
    state_ = std::move(next);
    userChanged_ = true;
    write();
    if (correctActiveSongId(state_))
        write();
    if (listChanged)
        emit libraryChanged();
    emit activeSongChanged();
    emit historyChanged();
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

QVariantList AppState::undoKeys() {
    return keysOf(QKeySequence::Undo, {QStringLiteral("Ctrl+Z")});
}

QVariantList AppState::redoKeys() {
    return keysOf(QKeySequence::Redo, {QStringLiteral("Ctrl+Shift+Z"), QStringLiteral("Ctrl+Y")});
}

// Asked of every key typed into the lyrics field: the sequences are made once.
bool AppState::isRedoKey(int key, int modifiers) {
    static const QList<QKeySequence> redo = [] {
        QList<QKeySequence> sequences;
        for (const QVariant& k : redoKeys())
            sequences << QKeySequence(k.toString(), QKeySequence::PortableText);
        return sequences;
    }();
    return redo.contains(QKeySequence{QKeyCombination(Qt::KeyboardModifiers(modifiers), Qt::Key(key))});
}

// A dialog works on the library as it was opened on: undo and redo wait until it closes, however
// they are asked for (the window's keys, the lyrics field's, a text menu).
void AppState::undo() {
    if (!popups_.dialogOpen())
        applyHistory(history_.undo(state_));
}

void AppState::redo() {
    if (!popups_.dialogOpen())
        applyHistory(history_.redo(state_));
}

void AppState::applyHistory(std::optional<LibraryState> next) {
    if (!next)
        return;
    state_ = std::move(*next);
    userChanged_ = true;
    write();
    setSelection(clearSelection());
    emit libraryChanged();
    emit activeSongChanged();
    emit historyChanged();
}

void AppState::setSelection(Selection next) {
    if (next == selection_)
        return;
    selection_ = std::move(next);
    emit selectionChanged();
}

} // namespace cantiva

namespace cantiva {

void AppState::setPosterPreviewOpen(bool open) {
    if (open == posterPreviewOpen_)
        return;
    posterPreviewOpen_ = open;
    emit posterPreviewOpenChanged();
}

} // namespace cantiva

namespace cantiva {

namespace {
std::filesystem::path localPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}
} // namespace

void AppState::importFiles(const QList<QUrl>& urls) {
    QStringList paths;
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            paths << url.toLocalFile();
    importFilePaths(paths);
}

void AppState::importFilePaths(const QStringList& paths) {
    finishLoading();
    std::vector<import::ImportedLyrics> songs;
    QStringList refusals;
    for (const QString& path : paths) {
        import::FileImport r = import::importLyricsFile(localPath(path), decodeLegacyText);
        if (r.lyrics)
            songs.push_back(std::move(*r.lyrics));
        else
            refusals << QString::fromStdString(import::refusalText(r));
    }
    if (auto next = import::addImportedSongs(state_, clock_, songs))
        commit(std::move(*next));
    if (!refusals.isEmpty())
        dialogs_->showMessage(refusals.join(u'\n'));
}

void AppState::chooseLyricsFile() {
    const QList<FileFilter> filters{
        {QStringLiteral("歌词文件"), {QStringLiteral("txt"), QStringLiteral("lrc")}}};
    dialogs_->requestOpenFiles(QStringLiteral("导入文件"), filters, [this](const QStringList& paths) {
        if (paths.isEmpty())
            return;
        const import::FileImport r = import::importLyricsFile(localPath(paths.front()), decodeLegacyText);
        if (!r.lyrics) {
            dialogs_->showMessage(QString::fromStdString(import::refusalText(r)));
            return;
        }
        emit lyricsFileChosen(QString::fromStdString(r.lyrics->name),
                              QString::fromStdString(r.lyrics->lyrics));
    });
}

} // namespace cantiva
