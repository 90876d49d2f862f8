#include "app/state/app_state.hpp"

#include <QJSEngine>
#include <QQmlEngine>

namespace cantiva {

namespace {
AppState* g_instance = nullptr;
}

AppState::AppState(std::unique_ptr<LibraryStore> store, Clock clock, DialogService* dialogs, QObject* parent)
    : QObject(parent), store_(std::move(store)), clock_(std::move(clock)), dialogs_(dialogs),
      host_(makeHostDispatcher()) {
    const Song sample = makeSampleSong(clock_);
    StoreLoad loaded = store_->load(sample, clock_);
    state_ = std::move(loaded.result.state);
    loadError_ = QString::fromStdString(loaded.error);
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
    return QString::fromStdString(active().name);
}

void AppState::write() {
    const auto error = store_->save(state_, clock_.nowMs());
    if (!error) {
        writeFailureShown_ = false;
        return;
    }
    // The library stays in memory and the next change writes everything still unwritten.
    if (!writeFailureShown_) {
        writeFailureShown_ = true;
        dialogs_->showMessage(QStringLiteral("歌曲库保存失败：") + QString::fromStdString(*error) +
                              QStringLiteral("。修改仍保留在程序中，恢复后会自动保存。"));
    }
}

void AppState::saveInitial() {
    write();
}

void AppState::commit(LibraryState next) {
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
    state_ = std::move(next);
    write();
    if (correctActiveSongId(state_))
        write();
    if (listChanged)
        emit libraryChanged();
    emit activeSongChanged();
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
