// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The singer's recorded takes of a song: FLAC files in the data folder's audio/takes/, listed in
// the song record in the order they were added, written only when the song has some:
//
//   "takes": [{"file":"<name>.flac","startMs":N,"durationMs":N,"recordedAt":N,"latencyMs":N,
//              "speedPercent":N,"semitones":N}, …]
//
// startMs is the track's position (ms) at the take's first sample; it is negative when the
// singer began before the track did (during a count-in). durationMs >= 0. recordedAt is ms since
// the Unix epoch, as the song's createdAt. latencyMs >= 0 is the input's delay measured while the
// take was recorded, by which playback lines it up with the track. speedPercent and semitones are the track's
// speed and key while the take was sung, written only when not 100 and 0 (the ranges of the practice
// settings).
//
// An entry of another shape (a member missing or of a wrong type, a value out of range, a file
// name of another form) is not read: it is kept as read, in its place among the others, and
// written back so. A "takes" member that is not a non-empty list is kept as read as the other
// practice members are (a take added to such a song replaces it). Inside an entry the order of
// members and members of other writers are kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/library/stored_members.hpp"

namespace cantiva {

struct SongTake {
    std::string file; // "<name>.flac" in the data folder's audio/takes/ (isTakeFileName)
    std::int64_t startMs = 0;
    std::int64_t durationMs = 0;
    std::int64_t recordedAt = 0;
    std::int64_t latencyMs = 0;
    int speedPercent = 100;
    int semitones = 0;
    StoredMembers stored;

    bool operator==(const SongTake&) const = default;
};

// An entry of the stored list that could not be read as a take: its JSON text as read, the
// number of read takes that come before it, and its "file" when that is a name of the
// program's form (so that the file is not taken for a leftover).
struct UnreadTake {
    std::size_t after = 0;
    std::string file;
    std::string json;

    bool operator==(const UnreadTake&) const = default;
};

// "<1 to 64 of 0-9, a-z and '-'>.flac": a stored name that cannot climb out of audio/takes/.
bool isTakeFileName(std::string_view name);

// "YYYYMMDD-HHMMSS-<8 hex digits of random>.flac" of the UTC time, e.g.
// "20261217-214012-3f9a2c01.flac": readable in a file manager, and two takes of the same second
// do not clash.
std::string takeFileName(std::int64_t recordedAtMs, std::uint32_t random);

// Whether the take's values are in the ranges the stored form allows.
bool isStorableTake(const SongTake& take);

// Removes takes[index], keeping the unread entries where they stood among the others.
void eraseTake(std::vector<SongTake>& takes, std::vector<UnreadTake>& unread, std::size_t index);

} // namespace cantiva
