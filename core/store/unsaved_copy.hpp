// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The last resort when the user quits while the store refuses the library: the document is kept
// as a file of its own, library.unsaved-<ms>.json, in the first folder that takes it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cantiva {

struct UnsavedCopy {
    std::optional<std::filesystem::path> file; // where the document was kept
    std::string error;                         // why no folder took it (when file is empty)
};

// Tries `folders` in order; a folder that cannot take the whole text is left without a partial file.
UnsavedCopy keepUnsavedCopy(const std::vector<std::filesystem::path>& folders, std::string_view document,
                            std::int64_t nowMs);

struct FoundUnsavedCopy {
    std::filesystem::path file;
    std::int64_t keptAtMs = 0; // from its name
};

// The unsaved copies lying in `folder` (regular files named as keepUnsavedCopy names them),
// oldest first.
std::vector<FoundUnsavedCopy> findUnsavedCopies(const std::filesystem::path& folder);

} // namespace cantiva
