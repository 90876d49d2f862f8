// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/practice/kept_settings.hpp"

#include <string_view>
#include <unordered_map>

namespace cantiva::practice {

LibraryState keepPracticeSettings(LibraryState restored, const LibraryState& current) {
    std::unordered_map<std::string_view, const std::optional<PracticeSettings>*> now;
    now.reserve(current.songs.size());
    for (const Song& s : current.songs)
        now.emplace(s.id, &s.practice);
    for (std::size_t i = 0; i < restored.songs.size(); ++i) {
        const auto it = now.find(restored.songs[i].id);
        // A song the library no longer holds (an undone delete) comes back as it was. Only
        // records that differ are copied: the rest stay shared with the history.
        if (it != now.end() && restored.songs[i].practice != *it->second)
            restored.songs.edit(i).practice = *it->second;
    }
    return restored;
}

} // namespace cantiva::practice
