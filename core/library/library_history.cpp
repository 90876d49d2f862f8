// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/library/library_history.hpp"

#include <unordered_set>

#include "core/library/library_ops.hpp"

namespace cantiva {

namespace {

bool sameRecords(const SharedSongs& a, const SharedSongs& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a.identity(i) != b.identity(i))
            return false;
    return true;
}

// One song's record replaced in place, with different lyrics: an edit of the lyrics field.
const Song* lyricsEdit(const LibraryState& before, const LibraryState& after) {
    if (before.songs.size() != after.songs.size())
        return nullptr;
    const Song* edited = nullptr;
    for (std::size_t i = 0; i < after.songs.size(); ++i) {
        if (before.songs.identity(i) == after.songs.identity(i))
            continue;
        const Song& a = before.songs[i];
        const Song& b = after.songs[i];
        if (edited || a.id != b.id || a.lyrics == b.lyrics || a.name != b.name ||
            a.isFavorite != b.isFavorite || a.isPinned != b.isPinned)
            return nullptr;
        edited = &b;
    }
    return edited;
}

// The song a change was about: a record it made or changed, else one it removed.
std::string changedSongId(const LibraryState& before, const LibraryState& after) {
    std::unordered_set<const Song*> old;
    for (std::size_t i = 0; i < before.songs.size(); ++i)
        old.insert(before.songs.identity(i));
    std::unordered_set<const Song*> kept;
    for (std::size_t i = 0; i < after.songs.size(); ++i) {
        if (!old.contains(after.songs.identity(i)))
            return after.songs[i].id;
        kept.insert(after.songs.identity(i));
    }
    for (std::size_t i = 0; i < before.songs.size(); ++i)
        if (!kept.contains(before.songs.identity(i)))
            return before.songs[i].id;
    return {};
}

} // namespace

LibraryHistory::Snapshot LibraryHistory::snapshot(const LibraryState& state) const {
    // Consecutive steps meet in one library: the last step's result is usually the next one's start.
    if (done_ > 0) {
        const Snapshot& last = steps_[done_ - 1].after;
        if (sameRecords(last->songs, state.songs) && last->activeSongId == state.activeSongId)
            return last;
    }
    return std::make_shared<const LibraryState>(state);
}

void LibraryHistory::record(const LibraryState& before, const LibraryState& after, std::int64_t nowMs) {
    if (sameRecords(before.songs, after.songs))
        return; // only the active song changed
    const Song* typed = lyricsEdit(before, after);
    if (typed && done_ > 0 && done_ == steps_.size()) {
        Step& last = steps_.back();
        if (last.typing && last.songId == typed->id && nowMs - last.lastMs <= kTypingRunMs &&
            sameRecords(last.after->songs, before.songs)) {
            last.after = std::make_shared<const LibraryState>(after);
            last.lastMs = nowMs;
            return;
        }
    }
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    Step step{snapshot(before), std::make_shared<const LibraryState>(after),
              typed ? typed->id : changedSongId(before, after), typed != nullptr, nowMs};
    steps_.push_back(std::move(step));
    if (steps_.size() > limit_)
        steps_.pop_front();
    done_ = steps_.size();
}

// The library exactly as the step holds it, its active song included: undoing a change to a song
// that is not open leaves the open one where it is.
LibraryState LibraryHistory::restore(const LibraryState& target, const LibraryState& current) {
    LibraryState out = target;
    if (!findSong(out, out.activeSongId) && findSong(out, current.activeSongId))
        out.activeSongId = current.activeSongId;
    correctActiveSongId(out);
    return out;
}

std::optional<LibraryState> LibraryHistory::undo(const LibraryState& current) {
    if (!canUndo())
        return std::nullopt;
    const Step& step = steps_[--done_];
    return restore(*step.before, current);
}

std::optional<LibraryState> LibraryHistory::redo(const LibraryState& current) {
    if (!canRedo())
        return std::nullopt;
    const Step& step = steps_[done_++];
    return restore(*step.after, current);
}

void LibraryHistory::clear() {
    steps_.clear();
    done_ = 0;
}

} // namespace cantiva
