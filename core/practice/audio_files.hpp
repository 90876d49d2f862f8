// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Recordings in the data folder's audio/ that no song refers to any more.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "core/library/library_state.hpp"

namespace cantiva::practice {

// The audio files the library's songs refer to.
std::unordered_set<std::string> audioFilesOf(const LibraryState& library);

// Of the names in audio/, in their order, those of the program's own form (isAudioFileName) that
// are not in `referenced`: other files there are not the program's to remove. The caller gathers
// `referenced` from every library that may come back (the undo history, set-aside copies).
std::vector<std::string> unreferencedAudioFiles(const std::vector<std::string>& folderNames,
                                                const std::unordered_set<std::string>& referenced);
std::vector<std::string> unreferencedAudioFiles(const std::vector<std::string>& folderNames,
                                                const LibraryState& library);

} // namespace cantiva::practice
