// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The members of a stored object as read, so that a record written back keeps another writer's
// order and members.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cantiva {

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

} // namespace cantiva
