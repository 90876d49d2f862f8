// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The journal of a take being recorded: a small JSON file beside the FLAC, "<take file>.json",
// that says which song the take is for and how it was begun, so that after a kill the next start
// can keep what was written of it as a take (withRecoveredTake in core/practice/take_ops.hpp):
//
//   {"songId":"…","take":{<the take as the song record holds it, durationMs 0>}}
//
// The app writes the journal before it creates the FLAC and removes it only once a library
// holding the take has been stored; a journal whose take a song already holds is a leftover of
// that last step and is just removed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/library/song_takes.hpp"

namespace cantiva::practice {

struct PendingTake {
    std::string songId;
    SongTake take; // durationMs 0 while recording: not known until it stops

    bool operator==(const PendingTake&) const = default;
};

inline constexpr std::string_view kJournalSuffix = ".json";

// "<take file>.json"
std::string journalFileName(std::string_view takeFile);
// The take file a journal's name is for; nothing for a name that is not a journal's.
std::optional<std::string> takeFileOfJournal(std::string_view name);

std::string journalText(const PendingTake& pending);
// Nothing for text that is not a journal: not JSON, no song id, a take of another shape or with a
// file name of another form.
std::optional<PendingTake> parseJournal(std::string_view text);

} // namespace cantiva::practice
