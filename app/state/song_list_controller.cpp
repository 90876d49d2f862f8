#include "app/state/song_list_controller.hpp"

#include <QJSEngine>
#include <QQmlEngine>

#include "app/state/app_state.hpp"
#include "core/songs/song_ops.hpp"

namespace cantiva {

namespace {
std::string str(const QString& s) {
    return s.toStdString();
}
} // namespace

SongListController::SongListController(AppState& state, QObject* parent)
    : QObject(parent), state_(state), model_(state) {
    connect(&state_, &AppState::activeSongChanged, this, &SongListController::activeSongChanged);
    connect(&state_, &AppState::libraryChanged, this, [this] {
        if (!pendingDelete_.isEmpty())
            emit viewStateChanged(); // the pending song's name may have changed
    });
}

SongListController* SongListController::create(QQmlEngine* engine, QJSEngine*) {
    Q_ASSERT(AppState::instance());
    return new SongListController(*AppState::instance(), engine);
}

QString SongListController::pendingDeleteName() const {
    const Song* song = findSong(state_.library(), str(pendingDelete_));
    return song ? QString::fromStdString(song->name) : QString();
}

bool SongListController::activeIsFavorite() const {
    return state_.active().isFavorite;
}
bool SongListController::activeIsPinned() const {
    return state_.active().isPinned;
}

void SongListController::setView(QString& field, const QString& value) {
    if (field == value)
        return;
    field = value;
    emit viewStateChanged();
}

void SongListController::select(const QString& songId) {
    if (!inlineRename_.isEmpty() && songId == inlineRename_)
        return;
    if (auto next = songs::selectSong(state_.library(), str(songId))) {
        state_.commit(std::move(*next));
        state_.setSelection(clearSelection());
    }
}

void SongListController::toggleMenu(const QString& songId) {
    setView(openMenu_, openMenu_ == songId ? QString() : songId);
}

void SongListController::closeMenu() {
    setView(openMenu_, {});
}

void SongListController::startInlineRename(const QString& songId) {
    if (!findSong(state_.library(), str(songId)))
        return;
    openMenu_.clear();
    inlineRename_ = songId;
    emit viewStateChanged();
}

void SongListController::commitInlineRename(const QString& draft) {
    if (inlineRename_.isEmpty())
        return;
    const std::string id = str(inlineRename_);
    inlineRename_.clear();
    emit viewStateChanged();
    if (auto next = songs::renameSong(state_.library(), id, str(draft), state_.now()))
        state_.commit(std::move(*next));
}

void SongListController::cancelInlineRename() {
    setView(inlineRename_, {});
}

void SongListController::startHeaderRename() {
    setView(headerRename_, QString::fromStdString(state_.active().id));
}

void SongListController::commitHeaderRename(const QString& draft) {
    if (headerRename_.isEmpty())
        return;
    const std::string id = str(headerRename_);
    headerRename_.clear();
    emit viewStateChanged();
    if (auto next = songs::renameSong(state_.library(), id, str(draft), state_.now()))
        state_.commit(std::move(*next));
}

void SongListController::cancelHeaderRename() {
    setView(headerRename_, {});
}

void SongListController::openAddDialog() {
    dialogMode_ = QStringLiteral("add");
    dialogSeed_.clear();
    emit viewStateChanged();
}

void SongListController::openRenameDialog(const QString& songId) {
    const Song* song = findSong(state_.library(), str(songId));
    if (!song)
        return;
    openMenu_.clear();
    dialogMode_ = QStringLiteral("rename");
    dialogSeed_ = QString::fromStdString(song->name);
    emit viewStateChanged();
    // Choosing "重命名" makes the song active at once; cancelling the dialog keeps that.
    if (auto next = songs::selectSong(state_.library(), str(songId)))
        state_.commit(std::move(*next));
    state_.setSelection(clearSelection());
}

bool SongListController::submitDialog(const QString& nameDraft, const QString& lyricsDraft) {
    if (dialogMode_.isEmpty())
        return false;
    std::optional<LibraryState> next;
    if (dialogMode_ == QLatin1String("add"))
        next = songs::addSong(state_.library(), state_.clock(), str(nameDraft), str(lyricsDraft));
    else
        next = songs::renameActiveSong(state_.library(), str(nameDraft), state_.now());
    if (!next) {
        state_.dialogs().showMessage(QStringLiteral("请输入歌曲名称"));
        return false;
    }
    const bool added = dialogMode_ == QLatin1String("add");
    dialogMode_.clear();
    dialogSeed_.clear();
    emit viewStateChanged();
    state_.commit(std::move(*next));
    if (added)
        state_.setSelection(clearSelection());
    return true;
}

void SongListController::cancelDialog() {
    if (dialogMode_.isEmpty())
        return;
    dialogMode_.clear();
    dialogSeed_.clear();
    emit viewStateChanged();
}

void SongListController::toggleFavorite(const QString& songId) {
    openMenu_.clear();
    emit viewStateChanged();
    if (findSong(state_.library(), str(songId)))
        state_.commit(songs::toggleFavorite(state_.library(), str(songId), state_.now()));
}

void SongListController::togglePin(const QString& songId) {
    openMenu_.clear();
    emit viewStateChanged();
    if (findSong(state_.library(), str(songId)))
        state_.commit(songs::togglePin(state_.library(), str(songId), state_.now()));
}

void SongListController::requestDelete(const QString& songId) {
    openMenu_.clear();
    pendingDelete_ = findSong(state_.library(), str(songId)) ? songId : QString();
    emit viewStateChanged();
}

void SongListController::confirmDelete() {
    if (pendingDelete_.isEmpty())
        return;
    const std::string id = str(pendingDelete_);
    pendingDelete_.clear();
    if (inlineRename_ == QString::fromStdString(id))
        inlineRename_.clear();
    if (headerRename_ == QString::fromStdString(id))
        headerRename_.clear();
    emit viewStateChanged();
    if (auto result = songs::deleteSong(state_.library(), id, state_.clock())) {
        state_.commit(std::move(result->state));
        if (result->clearsSelection)
            state_.setSelection(clearSelection());
    }
}

void SongListController::cancelDelete() {
    setView(pendingDelete_, {});
}

void SongListController::startDrag(const QString& songId) {
    if (songId == inlineRename_ || !findSong(state_.library(), str(songId)))
        return;
    dragging_ = songId;
    openMenu_.clear();
    emit viewStateChanged();
}

void SongListController::dropOn(const QString& targetId, const QString& text) {
    const QString dragged = text.isEmpty() ? dragging_ : text;
    if (!dragged.isEmpty())
        if (auto next = songs::moveSong(state_.library(), str(dragged), str(targetId)))
            state_.commit(std::move(*next));
    setView(dragging_, {});
}

void SongListController::endDrag() {
    setView(dragging_, {});
}

} // namespace cantiva
