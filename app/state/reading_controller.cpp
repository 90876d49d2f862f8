// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/state/reading_controller.hpp"

#include "app/state/app_state.hpp"

namespace cantiva {

ReadingController::ReadingController(AppState* state, QObject* parent) : QObject(parent), state_(state) {
    // The rows name characters of one song's lyrics: another song, or other lyrics, ends the dialog.
    connect(state_, &AppState::activeSongChanged, this, [this] {
        if (open_ && !stillShowing())
            close();
    });
}

// The object is made without a parent, so the QML engine owns it, unlike the app state it points
// to.
ReadingController* ReadingController::create(QQmlEngine*, QJSEngine*) {
    return new ReadingController(AppState::instance());
}

void ReadingController::setJyutping(bool jyutping) {
    const ReadingKind kind = jyutping ? ReadingKind::Jyutping : ReadingKind::Pinyin;
    if (kind == kind_)
        return;
    kind_ = kind;
    setError({});
    if (open_)
        rebuild();
    emit jyutpingChanged();
}

void ReadingController::openForSelection() {
    Selection selection = state_->selection();
    if (selection.empty())
        return;
    // The keys are copied first because the selection is moved away below; rebuild() works from
    // this copy.
    keys_ = selection.selectedKeys;
    wholeSong_ = false;
    selection.menuAnchor.reset();
    state_->setSelection(std::move(selection));
    // Rows come before setOpen(), so a handler of openChanged finds the model filled.
    rebuild();
    setOpen(true);
}

void ReadingController::openForSong() {
    keys_.clear();
    wholeSong_ = true;
    rebuild();
    setOpen(true);
}

void ReadingController::close() {
    setOpen(false);
    // The model holds a pointer to rows_, so it lets go before the vector is emptied.
    model_.setRows(nullptr, false);
    rows_.clear();
    keys_.clear();
}

void ReadingController::pick(int index, int candidate) {
    if (index < 0 || std::size_t(index) >= rows_.size())
        return;
    ReadingRow& row = rows_[std::size_t(index)];
    // One past the candidates is the typed reading, when there is one.
    const std::size_t choices = row.candidates.size() + (row.typed.empty() ? 0 : 1);
    if (candidate < 0 || std::size_t(candidate) >= choices || row.picked == std::size_t(candidate))
        return;
    row.picked = std::size_t(candidate);
    model_.pickChanged(std::size_t(index));
}

QString ReadingController::type(int index, const QString& text) {
    if (!open_ || index < 0 || std::size_t(index) >= rows_.size())
        return {};
    if (text.trimmed().isEmpty()) {
        setError({});
        return {};
    }
    const auto refused = typeReading(rows_[std::size_t(index)], text.toStdString(), kind_);
    setError(refused ? QString::fromStdString(*refused) : QString());
    if (!refused)
        model_.pickChanged(std::size_t(index));
    return error_;
}

void ReadingController::setError(const QString& error) {
    if (error == error_)
        return;
    error_ = error;
    emit errorChanged();
}

bool ReadingController::stillShowing() const {
    const Song& song = state_->active();
    return song.id == songId_ && song.lyrics == lyrics_;
}

void ReadingController::save() {
    if (!open_)
        return;
    if (!stillShowing()) { // readings for characters that have moved would land on others
        close();
        return;
    }
    auto step = applyReadings(state_->library(), rows_, kind_, state_->clock());
    if (step.libraryChanged)
        state_->commit(std::move(step.library));
    // The step was worked out from rows_ above, so closing may empty them now. The selection is
    // set last, once the library is committed.
    close();
    state_->setSelection(std::move(step.selection));
}

// The id and lyrics are recorded together with the rows so that stillShowing() can compare them
// later. setRows() must follow each assignment to rows_, since the model's groups index into that
// vector.
void ReadingController::rebuild() {
    const Song& song = state_->active();
    songId_ = song.id;
    lyrics_ = song.lyrics;
    rows_ = wholeSong_ ? songReadingRows(song, kind_) : readingRows(song, keys_, kind_);
    model_.setRows(&rows_, wholeSong_);
}

void ReadingController::setOpen(bool open) {
    if (open == open_)
        return;
    setError({});
    open_ = open;
    emit openChanged();
}

} // namespace cantiva
