// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/practice/take_files.hpp"

#include "core/practice/take_journal.hpp"

namespace cantiva::practice {

std::unordered_set<std::string> takeFilesOf(const LibraryState& library) {
    std::unordered_set<std::string> files;
    for (const Song& song : library.songs) {
        for (const SongTake& take : song.takes)
            files.insert(take.file);
        for (const UnreadTake& take : song.unreadTakes)
            if (!take.file.empty())
                files.insert(take.file);
    }
    return files;
}

std::vector<std::string> unreferencedTakeFiles(const std::vector<std::string>& folderNames,
                                               const std::unordered_set<std::string>& referenced) {
    std::unordered_set<std::string> journaled;
    for (const std::string& name : folderNames)
        if (auto file = takeFileOfJournal(name))
            journaled.insert(std::move(*file));
    std::vector<std::string> out;
    for (const std::string& name : folderNames)
        if (isTakeFileName(name) && !referenced.contains(name) && !journaled.contains(name))
            out.push_back(name);
    return out;
}

std::vector<std::string> unreferencedTakeFiles(const std::vector<std::string>& folderNames,
                                               const LibraryState& library) {
    return unreferencedTakeFiles(folderNames, takeFilesOf(library));
}

} // namespace cantiva::practice
