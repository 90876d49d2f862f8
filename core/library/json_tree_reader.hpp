// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads JSON text into a tree as a page's JSON.parse reads it. Where nlohmann's parser accepts the
// text, the tree is the one it gives (key order kept; of repeated keys the last value counts, in
// the first one's place). Beyond it, as documents written by a page may hold them:
// - a surrogate escape without its other half (\ud83d alone) is kept as a lone surrogate in its
//   3-byte form (see core/text/utf8.hpp); appendString writes it back as the same escape;
// - a number past the double range (1e400, a 400-digit integer: Infinity to a page) is kept as its
//   text in a binary value, which appendValue writes back verbatim. Every other number is read as
//   nlohmann reads it.
// Containers are built once each when they close, not regrown member by member, and nest without
// the parser recursing.
// Library code only: this header shows the JSON library, which stays inside core/library.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace cantiva::json {

// The tree, or nothing when the text is not JSON.
std::optional<nlohmann::ordered_json> readTree(std::string_view text);

} // namespace cantiva::json
