// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The run's history of library changes, for undo and redo. A step keeps the library as it was
// before and after one change; libraries share their records, so a step costs the songs it
// changed and a list of pointers, not the library. Changes of the active song alone (selecting a
// song) are not steps. Lives for the run only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "core/library/library_state.hpp"

namespace cantiva {

class LibraryHistory {
public:
    // Typing in one song's lyrics with no longer pause than this is one step.
    static constexpr std::int64_t kTypingRunMs = 1000;
    // The steps kept: each costs up to a pointer per song plus the records it changed (about 36 KB
    // in a library of 1,000 songs whose active song has 5,000 characters).
    static constexpr std::size_t kDefaultLimit = 200;

    explicit LibraryHistory(std::size_t limit = kDefaultLimit) : limit_(limit) {}

    // Records the change `before` → `after` made at `nowMs`; a new step drops the redo steps.
    void record(const LibraryState& before, const LibraryState& after, std::int64_t nowMs);

    // The library with the last step taken back (or put back), given the current one; nullopt when
    // there is none. It is the document as it stood, `updatedAt` and the active song included.
    std::optional<LibraryState> undo(const LibraryState& current);
    std::optional<LibraryState> redo(const LibraryState& current);

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    std::size_t size() const { return steps_.size(); }
    void clear();

private:
    using Snapshot = std::shared_ptr<const LibraryState>;
    struct Step {
        Snapshot before, after;
        std::string songId;  // the song the change was about; empty for a move
        bool typing = false; // an edit of one song's lyrics: runs of them join
        std::int64_t lastMs = 0;
    };

    Snapshot snapshot(const LibraryState& state) const;
    static LibraryState restore(const LibraryState& target, const LibraryState& current);

    std::deque<Step> steps_;
    std::size_t done_ = 0; // steps_[0, done_) are done; the rest can be redone
    std::size_t limit_;
};

} // namespace cantiva
