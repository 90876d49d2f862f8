// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The records of a library: Song and Annotation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/library/song_practice.hpp"
#include "core/library/song_takes.hpp"
#include "core/library/stored_members.hpp"

namespace cantiva {

using CharKey = std::string;

struct Annotation {
    std::string id;
    std::string type; // "mark" or "note"; a stored unknown type is kept as it is
    std::string text;
    std::vector<CharKey> keys;
    StoredMembers stored;

    bool isMark() const { return type == "mark"; }
    bool operator==(const Annotation&) const = default;
};

struct Song {
    std::string id;
    std::string name;
    std::string lyrics;
    std::vector<Annotation> annotations;
    bool isFavorite = false;
    bool isPinned = false;
    std::int64_t createdAt = 0;
    std::int64_t updatedAt = 0;
    StoredMembers stored;
    // The practice members: written only when set, after the members above in a song the
    // program made (core/library/song_practice.hpp).
    std::optional<SongAudio> audio = {};
    LineTimes lineTimes = {}; // empty: the song has none
    std::optional<PracticeSettings> practice = {};
    std::vector<SongTake> takes = {}; // in the order added (core/library/song_takes.hpp)
    std::vector<UnreadTake> unreadTakes = {};

    bool operator==(const Song&) const = default;
};

} // namespace cantiva
