// Reads JSON text into a tree, accepting exactly what nlohmann's parser accepts and giving the
// same tree (key order kept; of repeated keys the last value counts, in the first one's place).
// Its own builder moves every member into place once: the library's parser, growing an object
// member by member, copies whole subtrees (a song's annotations) each time the object grows.
// Library code only: this header shows the JSON library, which stays inside core/library.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace cantiva::json {

// The tree, or nothing when the text is not JSON.
std::optional<nlohmann::ordered_json> readTree(std::string_view text);

} // namespace cantiva::json
