// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The records of a library: Song and Annotation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cantiva {

using CharKey = std::string;

// One member of a stored object. `json` holds the value's JSON text, as this program writes it
// back, for a value it does not read (an unknown member, or a known one of a type it cannot use);
// it is empty where the record's own field is written.
struct StoredMember {
    std::string name;
    std::string json;

    bool operator==(const StoredMember&) const = default;
};

// Members of a stored object as another writer left them, in the order read. Empty for records
// the program made.
struct StoredMembers {
    std::vector<StoredMember> members;

    bool empty() const { return members.empty(); }
    bool has(std::string_view name) const {
        for (const auto& m : members)
            if (m.name == name)
                return true;
        return false;
    }
    bool operator==(const StoredMembers&) const = default;
};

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

    bool operator==(const Song&) const = default;
};

} // namespace cantiva
