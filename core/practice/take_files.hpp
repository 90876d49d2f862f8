// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Takes in the data folder's audio/takes/ that no song refers to any more.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "core/library/library_state.hpp"

namespace cantiva::practice {

// The take files the library's songs refer to, those of entries it could not read included.
std::unordered_set<std::string> takeFilesOf(const LibraryState& library);

// Of the names in audio/takes/, in their order, those of the program's own form (isTakeFileName)
// that are not in `referenced` and have no journal ("<name>.json") beside them: a take with a
// journal is being recorded, or was cut short and is the recovery's at the next start. Journals
// themselves are the recovery's too; other files are not the program's to remove. The caller
// gathers `referenced` from every library that may come back (the undo history, set-aside copies).
std::vector<std::string> unreferencedTakeFiles(const std::vector<std::string>& folderNames,
                                               const std::unordered_set<std::string>& referenced);
std::vector<std::string> unreferencedTakeFiles(const std::vector<std::string>& folderNames,
                                               const LibraryState& library);

} // namespace cantiva::practice
