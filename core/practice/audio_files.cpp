// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/practice/audio_files.hpp"

namespace cantiva::practice {

std::unordered_set<std::string> audioFilesOf(const LibraryState& library) {
    std::unordered_set<std::string> files;
    for (const Song& song : library.songs)
        if (song.audio)
            files.insert(song.audio->file);
    return files;
}

std::vector<std::string> unreferencedAudioFiles(const std::vector<std::string>& folderNames,
                                                const std::unordered_set<std::string>& referenced) {
    std::vector<std::string> out;
    for (const std::string& name : folderNames)
        if (isAudioFileName(name) && !referenced.contains(name))
            out.push_back(name);
    return out;
}

std::vector<std::string> unreferencedAudioFiles(const std::vector<std::string>& folderNames,
                                                const LibraryState& library) {
    return unreferencedAudioFiles(folderNames, audioFilesOf(library));
}

} // namespace cantiva::practice
