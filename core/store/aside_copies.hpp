// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole library documents set aside before something replaced them (an unusable document, a
// library changed behind the app's back, the single-key form before conversion, a restore).
// Keys: "melodex-state-v1.<reason>.<ms since epoch>", with "-2", "-3", … when one is taken.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/sqlite_db.hpp"

namespace cantiva {

struct AsideCopy {
    std::string key;
    std::int64_t savedAt = 0;
    std::int64_t size = 0; // bytes of the document
};

// Inside the caller's write transaction. Returns the key used, or nullopt on failure.
std::optional<std::string> setAside(sql::Db& db, std::string_view reason, std::string_view document,
                                    std::int64_t nowMs);
std::optional<std::vector<AsideCopy>> listAside(sql::Db& db);
std::optional<std::string> asideDocument(sql::Db& db, std::string_view key);

} // namespace cantiva
