// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a song keeps for practice with its recording. Three optional members of the song record,
// each written only when set:
//
//   "audio":     {"file":"<sha256>.<ext>","name":"<original file name>","durationMs":N}
//                the recording, copied into the data folder's audio/ under the SHA-256 of its
//                bytes (64 lowercase hex digits) and its lowercase extension.
//   "lineTimes": [N or null, …]  the start of each lyrics line (lines are the lyrics split at LF),
//                in ms from the start of the recording; null for a line without a time. A list
//                of another length than the lyrics' lines is read as it is: a missing entry is
//                a line without a time, an extra one is ignored.
//   "practice":  {"speedPercent":N,"semitones":N,"loop":{"startMs":N,"endMs":N,"countIn":B}}
//                speed 50..150 in steps of 5 (100: as recorded), key -6..+6 semitones (0: as
//                recorded), "loop" only while a passage is looped: [startMs, endMs) with
//                0 <= startMs < endMs; with countIn a pause of kCountInMs of silence comes
//                before each repeat, so that the singer can breathe and find the entry.
//
// A member of another shape (a wrong type, a value out of range, an audio file name of another
// form) is not read: its field stays empty and the member is written back as it was read. Inside
// these objects, as in the song, the order of members and members of other writers are kept;
// "countIn" read absent is false and stays unwritten while it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/library/stored_members.hpp"

namespace cantiva {

using LineTimes = std::vector<std::optional<std::int64_t>>;

inline constexpr int kMinSpeedPercent = 50;
inline constexpr int kMaxSpeedPercent = 150;
inline constexpr int kSpeedPercentStep = 5;
inline constexpr int kMinSemitones = -6;
inline constexpr int kMaxSemitones = 6;
inline constexpr std::int64_t kCountInMs = 1000;

struct SongAudio {
    std::string file; // "<sha256>.<ext>" in the data folder's audio/
    std::string name; // the file name the user chose, shown beside the player
    std::int64_t durationMs = 0;
    StoredMembers stored;

    bool operator==(const SongAudio&) const = default;
};

struct PracticeLoop {
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    bool countIn = false;
    StoredMembers stored;

    bool operator==(const PracticeLoop&) const = default;
};

struct PracticeSettings {
    int speedPercent = 100;
    int semitones = 0;
    std::optional<PracticeLoop> loop;
    StoredMembers stored;

    bool operator==(const PracticeSettings&) const = default;
};

// "<64 lowercase hex digits>.<1 to 10 lowercase ASCII letters or digits>": a name that cannot
// climb out of the audio folder nor clash with a file of another kind there.
bool isAudioFileName(std::string_view name);

bool isSpeedPercent(std::int64_t percent);
bool isSemitones(std::int64_t semitones);

} // namespace cantiva
