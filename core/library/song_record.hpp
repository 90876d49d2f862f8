// The records of a library: Song and Annotation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cantiva {

using CharKey = std::string;

// Members of a stored object as another writer left them: the member names in the order read,
// and the values of the members this program does not know. Empty for records the program made.
struct StoredMembers {
    std::vector<std::string> order;
    nlohmann::ordered_json unknown = nlohmann::ordered_json::object();

    bool empty() const { return order.empty(); }
    bool has(const std::string& name) const;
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
